#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/services/IAudioService.h"

namespace engine {
class AudioClip;
class AudioSource;
class GameObject;
}  // namespace engine

namespace game {

// The game's sound player: one looping music track and any number of overlapping effects,
// all played by audio sources on the "Audio Player" object, which survives scene loads. The
// two mute flags are kept in the preferences ("music_muted", "effects_muted") and read back at
// start; they are not applied to the sources then, but while a flag is set its plays are
// refused, so nothing is heard.
//
// Effects share a source while they play at the same pitch (one-shots overlap); an effect at
// another pitch takes the first idle source, or a new one. The list of effect sources only
// grows.
class AudioService final : public IAudioService {
 public:
  // Group key -> the clip keys of the group.
  using AudioGroups = std::map<std::string, std::vector<std::string>, std::less<>>;

  static constexpr std::string_view PERSISTENCY__MUSIC_MUTED = "music_muted";
  static constexpr std::string_view PERSISTENCY__EFFECTS_MUTED = "effects_muted";

  AudioService() = default;
  AudioService(const AudioService&) = delete;
  AudioService& operator=(const AudioService&) = delete;

  // In this order: logs, reads both mute flags through Persistence (false when not stored),
  // creates "Audio Player" with the music source and one effect source.
  void OnInit() override;
  void OnDestroy() override {}

  // Loads the clip of every key (the key is its resource path); a key without a clip is
  // logged and skipped. Then takes the group table, or an empty one when none is given.
  void RegisterAudios(const std::vector<std::string>& audioList,
                      std::optional<AudioGroups> audioGroupDictionary);

  bool PlayMusic(std::string_view i_clipKey, float i_volume) override;
  bool StopMusic() override;
  bool PauseMusic() override;
  bool UnPauseMusic() override;
  bool MuteMusic(bool i_isMuted) override;
  bool IsMusicMuted() override { return isMusicMuted; }
  bool PlayEffect(std::string_view i_clipKey, float i_volume, float i_pitch) override;
  bool PlayRandomEffectFromGroup(std::string_view i_groupKey, float i_volume,
                                 float i_pitch) override;
  bool PlayEffectFromGroup(std::string_view i_groupKey, int i_clipIndex, float i_volume,
                           float i_pitch) override;
  bool MuteEffects(bool i_isMuted) override;
  bool IsEffectsMuted() override { return isEffectsMuted; }

  // The sources and their object, valid while "Audio Player" lives (the whole run); nullptr
  // before OnInit.
  engine::GameObject* audioPlayerGO() const { return audioPlayerGO_; }
  engine::AudioSource* musicAudioSource() const { return musicAudioSource_; }
  const std::vector<engine::AudioSource*>& effectAudioSources() const {
    return effectAudioSources_;
  }
  const AudioGroups& audioGroups() const { return audioGroups_; }
  bool HasClip(std::string_view key) const { return audioClips_.find(key) != audioClips_.end(); }

 private:
  // Checks both refusals of the group operations; the group's clip keys, or nullptr.
  const std::vector<std::string>* GroupForPlay(std::string_view groupKey);
  // The registered clip, or nullptr with the log line for a missing key.
  std::shared_ptr<const engine::AudioClip> ClipForPlay(std::string_view clipKey) const;
  // The first source that is idle or plays at exactly `pitch`, else a new one.
  engine::AudioSource* EffectSourceFor(float pitch);
  bool HasSources(const char* what) const;

  std::map<std::string, std::shared_ptr<const engine::AudioClip>, std::less<>> audioClips_;
  AudioGroups audioGroups_;
  engine::AudioSource* musicAudioSource_ = nullptr;
  std::vector<engine::AudioSource*> effectAudioSources_;
  engine::GameObject* audioPlayerGO_ = nullptr;
  bool isMusicMuted = false;
  bool isEffectsMuted = false;
};

}  // namespace game
