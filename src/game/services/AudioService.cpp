/*
 * Plays registered clips by key and refuses while the matching mute flag is set. OnInit creates
 * the sources and has to run before anything can sound; RegisterAudios fills the clip and group
 * tables that plays look up. An effect passes the mute check, the clip lookup and the choice of a
 * source, while the group calls first turn a group key into one clip key and then take that same
 * path.
 */
#include "game/services/AudioService.h"

#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/math/Random.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "game/core/Dbg.h"
#include "game/core/LogColor.h"
#include "game/core/Persistence.h"
#include "game/core/ServiceLocator.h"

namespace game {

void AudioService::OnInit() {
  // Order matters: the flags come from Persistence, which is initialised before this service.
  Dbg::Log("Initialization of Audio Service", LogColor::WHITE);
  IPersistence& persistence = ServiceLocator::GetService<Persistence>();
  isMusicMuted = persistence.Get<bool>(PERSISTENCY__MUSIC_MUTED, false);
  isEffectsMuted = persistence.Get<bool>(PERSISTENCY__EFFECTS_MUTED, false);

  audioPlayerGO_ = engine::GameObject::Create("Audio Player");
  audioPlayerGO_->scene()->DontDestroyOnLoad(audioPlayerGO_);
  musicAudioSource_ = audioPlayerGO_->AddComponent<engine::AudioSource>();
  effectAudioSources_.clear();
  effectAudioSources_.push_back(audioPlayerGO_->AddComponent<engine::AudioSource>());
}

void AudioService::RegisterAudios(const std::vector<std::string>& audioList,
                                  std::optional<AudioGroups> audioGroupDictionary) {
  for (const std::string& key : audioList) {
    std::shared_ptr<const engine::AudioClip> clip = engine::AudioClip::FromResources(key);
    if (clip) {
      audioClips_[key] = std::move(clip);
    } else {
      Dbg::Log("Audio file can not found: " + key, LogColor::RED);
    }
  }
  // The group table is replaced as a whole, so a call without one drops the groups of an earlier
  // call. Clips add up across calls instead, and a repeated key takes the newly loaded clip.
  audioGroups_ = audioGroupDictionary ? std::move(*audioGroupDictionary) : AudioGroups{};
}

bool AudioService::HasSources(const char* what) const {
  // The object stands for all the sources, because OnInit creates them together with it.
  if (audioPlayerGO_ != nullptr) return true;
  engine::Log::Warning(std::string("AudioService has no sources (not initialised): ") + what +
                       " ignored");
  return false;
}

bool AudioService::PlayMusic(std::string_view i_clipKey, float i_volume) {
  if (isMusicMuted) {
    Dbg::Log("Music is muted but you are still trying to play it", LogColor::YELLOW);
    return false;
  }
  auto clip = ClipForPlay(i_clipKey);
  // Both checks come before the source is touched, so an unknown key leaves the current track
  // playing.
  if (clip == nullptr || !HasSources("PlayMusic")) return false;
  musicAudioSource_->clip = std::move(clip);
  musicAudioSource_->volume = i_volume;
  musicAudioSource_->loop = true;
  musicAudioSource_->Play();
  return true;
}

bool AudioService::StopMusic() {
  if (HasSources("StopMusic")) musicAudioSource_->Stop();
  // True even when there was no source to stop; the result does not tell whether anything
  // happened.
  return true;
}

bool AudioService::PauseMusic() {
  if (HasSources("PauseMusic")) musicAudioSource_->Pause();
  return true;
}

bool AudioService::UnPauseMusic() {
  if (HasSources("UnPauseMusic")) musicAudioSource_->UnPause();
  return true;
}

bool AudioService::MuteMusic(bool i_isMuted) {
  // Muting does not stop the track, and unmuting does not start one: music refused while the flag
  // was set needs a new PlayMusic call.
  isMusicMuted = i_isMuted;
  ServiceLocator::GetService<Persistence>().Set<bool>(PERSISTENCY__MUSIC_MUTED, i_isMuted, true);
  // quiet: before Init there is no source yet; the setting is kept for it
  if (musicAudioSource_ != nullptr) musicAudioSource_->mute = i_isMuted;
  return true;
}

bool AudioService::PlayEffect(std::string_view i_clipKey, float i_volume, float i_pitch) {
  if (isEffectsMuted) {
    Dbg::Log("Effects are muted but you are still trying to play it", LogColor::YELLOW);
    return false;
  }
  const auto clip = ClipForPlay(i_clipKey);
  if (clip == nullptr || !HasSources("PlayEffect")) return false;
  engine::AudioSource* source = EffectSourceFor(i_pitch);
  // Cannot bend a sound that is still playing: the chosen source is either idle or already at this
  // pitch.
  source->pitch = i_pitch;
  source->PlayOneShot(clip, i_volume);
  return true;
}

std::shared_ptr<const engine::AudioClip> AudioService::ClipForPlay(std::string_view clipKey) const {
  auto it = audioClips_.find(clipKey);
  if (it != audioClips_.end()) return it->second;
  Dbg::Log("Audio Clips does not contain a clip with the key : " + std::string(clipKey),
           LogColor::YELLOW);
  return nullptr;
}

engine::AudioSource* AudioService::EffectSourceFor(float pitch) {
  // The first match in list order wins. With sources busy at 1.0 and 0.8, a request for 0.8 shares
  // the second, while one for 1.2 matches neither and adds a third.
  for (engine::AudioSource* source : effectAudioSources_) {
    // Exact equality on purpose: effects share a source only at the very same pitch.
    if (!source->isPlaying() || source->pitch == pitch) return source;
  }
  // Made while effects are unmuted (a muted play never gets here), so it starts unmuted.
  engine::AudioSource* source = audioPlayerGO_->AddComponent<engine::AudioSource>();
  effectAudioSources_.push_back(source);
  return source;
}

const std::vector<std::string>* AudioService::GroupForPlay(std::string_view groupKey) {
  if (isEffectsMuted) {
    Dbg::Log("Effects are muted but you are still trying to play one with from the group : " +
                 std::string(groupKey),
             LogColor::YELLOW);
    return nullptr;
  }
  auto it = audioGroups_.find(groupKey);
  if (it == audioGroups_.end()) {
    Dbg::Log("Audio Groups does not contain a group with the key : " + std::string(groupKey),
             LogColor::YELLOW);
    return nullptr;
  }
  // Points into audioGroups_, so it must not be kept across a RegisterAudios call, which replaces
  // the table.
  return &it->second;
}

bool AudioService::PlayRandomEffectFromGroup(std::string_view i_groupKey, float i_volume,
                                             float i_pitch) {
  const std::vector<std::string>* group = GroupForPlay(i_groupKey);
  if (group == nullptr) return false;
  if (group->empty()) {
    engine::Log::Warning("Audio group \"" + std::string(i_groupKey) + "\" has no clip keys");
    return true;
  }
  // Relies on Range leaving out its upper bound: three keys give Range(0, 3), and only 0, 1 and 2
  // are valid indices.
  const int index = engine::Random::Range(0, static_cast<int>(group->size()));
  // The result is dropped, so true means that the group was found and effects are not muted; a key
  // without a registered clip is only logged.
  PlayEffect((*group)[static_cast<std::size_t>(index)], i_volume, i_pitch);
  return true;
}

bool AudioService::PlayEffectFromGroup(std::string_view i_groupKey, int i_clipIndex, float i_volume,
                                       float i_pitch) {
  const std::vector<std::string>* group = GroupForPlay(i_groupKey);
  if (group == nullptr) return false;
  // For a group of three keys, -1 and 3 both end here with a warning, and the call still returns
  // true.
  if (i_clipIndex < 0 || static_cast<std::size_t>(i_clipIndex) >= group->size()) {
    engine::Log::Warning("Audio group \"" + std::string(i_groupKey) + "\" has no clip at index " +
                         std::to_string(i_clipIndex));
    return true;
  }
  PlayEffect((*group)[static_cast<std::size_t>(i_clipIndex)], i_volume, i_pitch);
  return true;
}

bool AudioService::MuteEffects(bool i_isMuted) {
  isEffectsMuted = i_isMuted;
  ServiceLocator::GetService<Persistence>().Set<bool>(PERSISTENCY__EFFECTS_MUTED, i_isMuted, true);
  // Reaches effects that are already sounding as well; before OnInit the list is empty and only
  // the flag is stored.
  for (engine::AudioSource* source : effectAudioSources_) source->mute = i_isMuted;
  return true;
}

}  // namespace game
