/*
 * Plays one main voice, which Play replaces, plus a list of overlapping one-shot voices. The
 * source attaches itself to the audio system's mixer when enabled or first played, and detaches
 * when disabled or destroyed. From then on the mixer drives it through MixInto or Advance, which
 * move the voices on and drop finished one-shots. Volume, pitch, mute and loop are read afresh on
 * each of those calls, so changes reach voices already playing.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "engine/app/Engine.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"

namespace engine {

namespace {

// NaN and both infinities give the lower bound.
float Clamped(float v, float lo, float hi) { return std::isfinite(v) ? std::clamp(v, lo, hi) : lo; }

}  // namespace

AudioSource::~AudioSource() { DetachFromMixer(); }

void AudioSource::OnEnable() { AttachToMixer(); }

void AudioSource::OnDisable() {
  Stop();
  DetachFromMixer();
}

void AudioSource::AttachToMixer() {
  // Both Play and OnEnable may get here, in either order; the mixer asserts against adding a
  // source twice.
  if (mixer_ != nullptr) return;
  mixer_ = &Engine::Get<AudioSystem>().mixer();
  mixer_->Add(this);
}

void AudioSource::DetachFromMixer() {
  if (mixer_ == nullptr) return;
  mixer_->Remove(this);
  mixer_ = nullptr;
}

bool AudioSource::CanPlay(const char* what) const {
  if (!isActiveAndEnabled()) {
    Log::Warning(std::string("AudioSource on '") +
                 (gameObject() ? gameObject()->name() : std::string("?")) + "': cannot " + what +
                 " while the source is disabled or its object inactive");
    return false;
  }
  return true;
}

void AudioSource::Play() {
  if (!CanPlay("Play")) return;
  if (!clip) {
    Log::Warning("AudioSource on '" + gameObject()->name() + "': Play without a clip");
    return;
  }
  // A component may play before its own OnEnable has run (from another component's Awake).
  AttachToMixer();
  // A fresh voice replaces the old one, so playing again restarts the clip and clears a pause.
  // One-shots carry on.
  main_ = detail::Voice{.clip = clip};
}

void AudioSource::Stop() {
  main_ = detail::Voice{};
  oneShots_.clear();
}

void AudioSource::Pause() {
  // An idle main voice is not marked as paused. One-shots started after this call are not held
  // back either.
  main_.paused = main_.active();
  for (detail::Voice& v : oneShots_) v.paused = true;
}

void AudioSource::UnPause() {
  main_.paused = false;
  for (detail::Voice& v : oneShots_) v.paused = false;
}

void AudioSource::PlayOneShot(std::shared_ptr<const AudioClip> oneShot, float volumeScale) {
  if (!CanPlay("PlayOneShot")) return;
  if (!oneShot) {
    Log::Warning("AudioSource on '" + gameObject()->name() + "': PlayOneShot without a clip");
    return;
  }
  AttachToMixer();
  oneShots_.push_back(
      detail::Voice{.clip = std::move(oneShot), .volumeScale = Clamped(volumeScale, 0, 1)});
}

bool AudioSource::isPlaying() const {
  if (main_.active() && !main_.paused) return true;
  return std::any_of(oneShots_.begin(), oneShots_.end(),
                     [](const detail::Voice& v) { return !v.paused; });
}

float AudioSource::time() const {
  if (!main_.active()) return 0;
  // The position counts the clip's own frames, so 22050 in a 44100 Hz clip is 0.5 s whatever the
  // pitch or output rate.
  return static_cast<float>(main_.position / main_.clip->sampleRate());
}

int AudioSource::voiceCount() const {
  return (main_.active() ? 1 : 0) + static_cast<int>(oneShots_.size());
}

detail::VoiceParams AudioSource::Params(const detail::Voice& voice, bool isMain) const {
  // Muting sets only the gain to 0, so muted voices keep moving and end on time.
  const float gain = mute ? 0.0f : Clamped(volume, 0, 1) * voice.volumeScale;
  // Only the main voice may loop; a looping one-shot would never leave the list.
  return detail::VoiceParams{.gain = gain,
                             .pitch = std::isfinite(pitch) ? std::max(pitch, 0.0f) : 0.0f,
                             .loop = isMain && loop};
}

void AudioSource::MixInto(float* out, int frames, int sampleRate) {
  if (main_.active()) detail::MixVoice(main_, Params(main_, true), out, frames, sampleRate);
  for (detail::Voice& v : oneShots_) detail::MixVoice(v, Params(v, false), out, frames, sampleRate);
  // Erased after the loop, so that removal does not disturb the iteration; isPlaying and
  // voiceCount rely on ended one-shots being gone.
  std::erase_if(oneShots_, [](const detail::Voice& v) { return !v.active(); });
}

void AudioSource::Advance(double seconds) {
  if (main_.active()) detail::AdvanceVoice(main_, Params(main_, true), seconds);
  for (detail::Voice& v : oneShots_) detail::AdvanceVoice(v, Params(v, false), seconds);
  std::erase_if(oneShots_, [](const detail::Voice& v) { return !v.active(); });
}

}  // namespace engine
