#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <future>
#include <memory>
#include <string>
#include <string_view>

#include "platform/desktop/DesktopInput.h"
#include "platform/desktop/FramePacer.h"
#include "platform/gl/FontAtlas.h"
#include "platform/gl/FrameImage.h"
#include "platform/gl/FrameTimeStats.h"

struct SDL_Window;

namespace engine {
class Engine;
class HapticsDevice;
}  // namespace engine

namespace platform {

class GlRenderer;

// How the desktop window is made.
struct DesktopOptions {
  std::string title = "Gloss Hop";
  int width = 540;  // screen points; portrait like a phone
  int height = 960;
  bool resizable = true;
  bool vsync = true;
  // No window on the screen (tests): frames are still drawn and can be read back.
  bool hidden = false;
  // Every frame stays readable after it is shown (CaptureFrame at any time): frames are drawn
  // off-screen and copied to the window, which costs a software renderer about a third of a
  // frame. Off, frames are drawn straight into the window and only a frame asked for in
  // advance (RequestCapture, a screenshot) is read back, just before it is shown.
  bool keepFramesReadable = false;
  // Samples a pixel for smooth edges, drawn off-screen and resolved into the window (a driver
  // that refuses them draws without). -1: the default, kDefaultMultisamples where a GPU
  // draws and none on a software rasteriser (where every sample costs CPU time: Mesa's
  // llvmpipe makes a frame more than twice as dear), which smooths edges with a filter
  // instead (smoothEdges); 0: none; a number: that many, whatever draws.
  int multisamples = -1;
  // Frames without samples that go straight into the window have their edges smoothed by a
  // filter on the way (EdgeSmoothPass: on llvmpipe at 540x960 about 0.9 ms a frame, where
  // four samples cost about 3.4 ms); off, their edges show every pixel's step.
  bool smoothEdges = true;
  // The longest frame time handed to the engine, in seconds (a stall is not replayed).
  float maxFrameSeconds = 0.1f;
  // The faces' font files; a face left empty is DejaVu Sans of its weight as fontconfig finds
  // it, else at its Debian path (FindSystemFonts).
  FontAtlas::Paths fonts{};
  // Sound through OpenAL, vibrations through a game controller's rumble. Both are opened just
  // after the first frame is shown (they take a few milliseconds the window need not wait
  // for); until then sounds play on a silent device and vibrations do nothing.
  bool audio = true;
  bool haptics = true;
  // Called once, when sound was asked for and no sound device could be opened: the game
  // plays silent.
  std::function<void()> onSoundless;
};

// When each step of bringing the game's window up was done, in seconds since the process
// was started (ProcessStats::SecondsSinceLaunch, whose start is known to a clock tick, so
// the gaps between steps are the exact part); negative for a step not done yet, or where the
// system does not tell when the process started.
struct LaunchTimes {
  double display = -1;   // SDL's video started: connected to the display
  double window = -1;    // the window and its GL context made (the GL driver loaded)
  double renderer = -1;  // the renderer made: its shader programs built, the font uploaded
  double drawn = -1;     // the engine's first frame run and drawn
  double shown = -1;     // that frame swapped onto the screen
  double devices = -1;   // sound and the game controller opened, after the first frame
};

// What a run of the main loop should do besides running the game.
struct RunOptions {
  int maxFrames = -1;  // -1: until the window is closed or the game quits
  // Saved after `screenshotAfterFrames` frames; empty: no screenshot.
  std::string screenshotPath{};
  int screenshotAfterFrames = 1;
  // Measure what each frame costs for RunResult's frame times: the real time from reading the
  // frame's events to the frame being shown (the engine's frame, drawing, presenting), not the
  // wait that paces frames without vsync.
  bool measureFrameTimes = false;
};

struct RunResult {
  int frames = 0;
  bool windowClosed = false;
  bool screenshotSaved = false;
  FrameTimeStats frameTimes;  // every frame
  // The frames that began a second or more after the run did: without the start-up's first
  // uploads and the cameras settling.
  FrameTimeStats settledFrameTimes;
  std::size_t peakResidentBytes = 0;  // of the whole process, at the end of the run
};

// The game on a desktop: an SDL2 window with an OpenGL 3.3 core context, the GL renderer as
// the engine's render hook, the mouse and touches as pointers, the window's minimising and
// focus as pause notices, Esc as the back key, OpenAL sound and controller rumble. One at a
// time; it must go away before its engine does.
//
// Each frame: SDL's events become the engine's platform events, Screen takes the drawable's
// size in pixels, Engine::Frame runs (and renders), the frame is shown; after F12, the frame
// that follows is saved as a screenshot into the data folder. F11 switches between the window
// and the whole screen; the choice is kept in the preferences ("fullscreen", 1 or 0) and the
// next window opens the same way. The window carries the game's icon.
class DesktopPlatform {
 public:
  static constexpr int kDefaultMultisamples = 4;
  static constexpr std::string_view kFullscreenKey = "fullscreen";

  struct OpenResult {
    std::unique_ptr<DesktopPlatform> platform;
    // No display to open a window on (no X11 or Wayland server): the caller may run headless.
    bool noDisplay = false;
    std::string error;  // why there is no platform
  };

  // Opens the window and sets up rendering, sound and haptics for `engine`. A missing font
  // file is an error that names its path (and is logged).
  static OpenResult Open(engine::Engine& engine, const DesktopOptions& options = {});
  ~DesktopPlatform();
  DesktopPlatform(const DesktopPlatform&) = delete;
  DesktopPlatform& operator=(const DesktopPlatform&) = delete;

  // Runs frames with the real frame time (clamped to maxFrameSeconds) until the window is
  // closed, the game asks to quit or maxFrames have run. With vsync off, the game's target
  // frame rate (Application::targetFrameRate, when positive) spaces the frames.
  RunResult Run(const RunOptions& options = {});
  // One frame of `dt` seconds: events, screen size, Engine::Frame, present.
  void Step(float dt);
  // Hands SDL's pending events to the engine (part of Step).
  void PumpEvents();

  // The next frame shown is read back before it is shown, for CaptureFrame (needed when
  // frames are not kept readable).
  void RequestCapture() { captureRequested_ = true; }
  // The last frame shown, read back (rows bottom first); when frames are not kept readable,
  // the last one captured on request (empty before the first).
  void CaptureFrame(FrameImage& out) const;
  // Writes the frame CaptureFrame gives as a PNG; false, with a log line, when it cannot.
  bool SaveScreenshot(const std::string& path) const;
  // A fresh "screenshot-N.png" path in Application::persistentDataPath().
  static std::string NextScreenshotPath();

  // The window fills the screen (true) or goes back to its own size, and the preferences keep
  // the choice (saved at once). False, logged, when the window system refuses.
  bool SetFullscreen(bool fullscreen);
  bool fullscreen() const;

  bool closeRequested() const { return closeRequested_; }
  std::uint32_t windowId() const;
  SDL_Window* window() const { return window_; }
  // The drawable's size in pixels, as given to Screen.
  int pixelWidth() const { return geometry_.pixelWidth; }
  int pixelHeight() const { return geometry_.pixelHeight; }
  const GlRenderer& renderer() const { return *renderer_; }
  const DesktopInput& input() const { return input_; }
  // Sound was asked for and no sound device could be opened: the game plays silent. Known
  // once the first frame is shown.
  bool soundless() const { return soundless_; }
  // The GL driver draws on the CPU (Mesa's llvmpipe and the like).
  bool softwareRenderer() const { return softwareRenderer_; }
  std::uint64_t framesShown() const { return framesShown_; }
  // Seconds from the start of the process to the first frame shown; negative before it, or
  // where the system does not tell when the process started.
  double firstFrameSeconds() const { return launch_.shown; }
  const LaunchTimes& launchTimes() const { return launch_; }

  // Seconds since the call, by a steady clock; for EngineOptions::realClock.
  static std::function<double()> RealClock();

 private:
  DesktopPlatform(engine::Engine& engine, const DesktopOptions& options);
  bool Init(std::string& error);
  // The window and its GL context with the attributes set now; false (the window gone) if
  // either cannot be made.
  bool MakeWindow(std::string& error);
  void UpdateGeometry();
  void Present();
  // Sound and the game controller, as the options ask (see DesktopOptions::audio).
  void OpenDevices();

  // The font atlas, baked on another thread while the window and its GL context are made
  // (Open), and taken by the renderer when it is made.
  struct FontBake {
    FontAtlas::BakedAtlas atlas;
    std::string error;
    std::string found;  // where the font files were found, for the game log
  };

  engine::Engine& engine_;
  DesktopOptions options_;
  std::future<FontBake> fontBake_;
  SDL_Window* window_ = nullptr;
  void* context_ = nullptr;  // SDL_GLContext
  std::unique_ptr<GlRenderer> renderer_;
  DesktopInput input_;
  WindowGeometry geometry_;
  FramePacer pacer_;
  engine::HapticsDevice* haptics_ = nullptr;  // owned by the engine's haptics system
  bool closeRequested_ = false;
  bool captureRequested_ = false;
  bool openedFullscreen_ = false;  // as the preferences asked; until it first leaves it
  bool softwareRenderer_ = false;
  bool soundless_ = false;
  FrameImage captured_;            // frames drawn into the window: the last one asked for
  std::string pendingScreenshot_;  // F12: saved once the next frame is shown
  std::uint64_t framesShown_ = 0;
  LaunchTimes launch_;
};

}  // namespace platform
