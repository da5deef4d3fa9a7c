#pragma once

#include <memory>
#include <vector>

#include "engine/audio/detail/Voice.h"
#include "engine/scene/Component.h"

namespace engine {

class AudioClip;
class AudioMixer;

// Plays sounds on its object. A source has one main voice, started by Play and replaced by
// the next Play, and any number of one-shots that overlap with it and with each other; the
// mixer sums them all. Volume, pitch and mute are read afresh at every mix and apply to every
// voice; loop applies to the main voice only. Voices move on in real seconds (not game time),
// so sounds go on while the game's time scale is 0.
//
// A source plays only while its object is active and it is enabled: disabling or destroying
// it stops every voice.
class AudioSource : public Component {
 public:
  ~AudioSource() override;

  // What Play starts. Changing it does not touch a voice that is already playing.
  std::shared_ptr<const AudioClip> clip;
  // 0..1 (values outside are clamped when mixed).
  float volume = 1;
  // Playback rate: 2 plays an octave up and ends in half the time; 0 holds the voices still.
  // Negative values count as 0.
  float pitch = 1;
  // The main voice starts over when it reaches the end of its clip.
  bool loop = false;
  // Silences every voice; they still move on, so a muted clip ends on time.
  bool mute = false;

  // Starts `clip` from the beginning on the main voice (one-shots carry on). Logs a warning
  // and does nothing when there is no clip or the source is not active and enabled.
  void Play();
  // Stops the main voice and every one-shot.
  void Stop();
  // Holds every voice playing now where it is, until UnPause. Play starts a fresh main voice
  // and PlayOneShot a fresh one-shot, both heard at once; Stop ends them all.
  void Pause();
  void UnPause();
  // Plays `oneShot` once, over whatever else this source plays, at `volumeScale` (0..1) times
  // the source's volume. Same conditions as Play.
  void PlayOneShot(std::shared_ptr<const AudioClip> oneShot, float volumeScale = 1);

  // Some voice of this source is playing and not paused.
  bool isPlaying() const;
  // Seconds into the main voice's clip (clip time: at pitch 2 it runs twice as fast as real
  // time); 0 when the main voice is not playing.
  float time() const;
  // Voices that have not ended yet, paused ones included.
  int voiceCount() const;

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class AudioMixer;

  bool CanPlay(const char* what) const;
  void AttachToMixer();
  void DetachFromMixer();
  detail::VoiceParams Params(const detail::Voice& voice, bool isMain) const;
  // Called by the mixer.
  void MixInto(float* out, int frames, int sampleRate);
  void Advance(double seconds);

  detail::Voice main_;
  std::vector<detail::Voice> oneShots_;
  AudioMixer* mixer_ = nullptr;
};

}  // namespace engine
