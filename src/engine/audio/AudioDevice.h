#pragma once

namespace engine {

class AudioMixer;

// Where the mixed sound goes; a platform implements one (OpenAL on desktop) and hands it to
// the AudioSystem. The engine calls Update once a frame on the main thread.
class AudioDevice {
 public:
  virtual ~AudioDevice() = default;

  // `realSeconds` have passed since the previous frame. A device that makes sound pulls
  // mixer.Mix for as many frames as its output has room for (mixing moves the voices on); one
  // that does not must still call mixer.Advance(realSeconds), so that clips end on time.
  virtual void Update(AudioMixer& mixer, float realSeconds) = 0;
};

}  // namespace engine
