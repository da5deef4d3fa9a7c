#pragma once

#include <string_view>

#include "game/core/IService.h"

namespace game {

// The game's music and sound effects, addressed by clip key (a resource path) and, for effects,
// by group key. Every operation answers whether it did what was asked: a play refused because
// its kind of sound is muted, or for a key that is not registered, returns false (and logs).
// Volumes are 0..1; a pitch is a playback rate (1 is the clip's own speed).
class IAudioService : public IService {
 public:
  // Plays the clip on the music source, looping, replacing the track that plays now.
  virtual bool PlayMusic(std::string_view i_clipKey, float i_volume) = 0;
  virtual bool StopMusic() = 0;
  virtual bool PauseMusic() = 0;
  virtual bool UnPauseMusic() = 0;
  // Sets and stores the music flag and mutes or unmutes the music source.
  virtual bool MuteMusic(bool i_isMuted) = 0;
  virtual bool IsMusicMuted() = 0;
  // Plays the clip once, over whatever else plays.
  virtual bool PlayEffect(std::string_view i_clipKey, float i_volume, float i_pitch) = 0;
  // A random clip of the group through PlayEffect; true once the group is found, whatever
  // PlayEffect answers.
  virtual bool PlayRandomEffectFromGroup(std::string_view i_groupKey, float i_volume,
                                         float i_pitch) = 0;
  // The group's clip at `i_clipIndex` (0-based) through PlayEffect; answers as above.
  virtual bool PlayEffectFromGroup(std::string_view i_groupKey, int i_clipIndex, float i_volume,
                                   float i_pitch) = 0;
  // Sets and stores the effects flag and mutes or unmutes every effect source.
  virtual bool MuteEffects(bool i_isMuted) = 0;
  virtual bool IsEffectsMuted() = 0;
};

}  // namespace game
