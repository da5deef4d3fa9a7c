#pragma once

#include <cstdint>
#include <functional>

namespace engine {
class Engine;
}

namespace platform {

// Runs the engine without a window: every frame is exactly 1/60 s, so a run is the same every
// time for the same seed and inputs. Tests and the scripted player use it to send the
// application to the background and back.
class HeadlessPlatform {
 public:
  static constexpr float kFrameTime = 1.0f / 60.0f;

  explicit HeadlessPlatform(engine::Engine& engine) : engine_(engine) {}

  // One frame of 1/60 s.
  void Step();
  void RunFrames(int frames);
  // Runs frames until `done()` is true after a frame, at most `maxFrames`; true if it became
  // true. Stops early when the application asked to quit.
  bool RunUntil(const std::function<bool()>& done, int maxFrames);

  // Pause notices, seen by the game at the start of the next frame.
  void SendToBackground();
  void ReturnFromBackground();

  std::uint64_t framesRun() const { return frames_; }

 private:
  engine::Engine& engine_;
  std::uint64_t frames_ = 0;
};

}  // namespace platform
