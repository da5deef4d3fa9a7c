#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/gl/FontAtlas.h"
#include "platform/gl/FrameTimeStats.h"
#include "platform/web/BrowserInput.h"

namespace engine {
class Engine;
}

namespace platform {

class GlRenderer;

// How the page's game is set up.
struct WebOptions {
  std::string canvas = "#canvas";  // CSS selector of the canvas
  // Device pixels per CSS pixel are capped here: a phone's 3x would cost more than twice the
  // pixels of 2x for little that shows.
  double maxPixelRatio = 2.0;
  // Every frame is exactly 1/60 s and frames follow one another as fast as the browser runs
  // them (a timer, not the display), so that a run is the same as a headless one; for tests.
  bool fixedStep = false;
  float maxFrameSeconds = 0.1f;  // the longest frame time handed to the engine (real time)
  FontAtlas::Paths fonts{"/fonts/DejaVuSans.ttf", "/fonts/DejaVuSans-Bold.ttf"};
  bool audio = true;
};

// The game in a browser page: a WebGL2 context on the page's canvas drawn by the shared GL
// renderer, the mouse and touches as pointers (BrowserInput), the page's visibility as pause
// notices, OpenAL (Web Audio) for sound. One at a time; it must go away before its engine.
//
// Each frame: the canvas is sized from its CSS size times the device pixel ratio (so that a
// rotation or a browser bar that hides is followed at the next frame), Engine::Frame runs and
// renders, and the browser shows the canvas when the frame's callback returns.
//
// When the page is hidden the browser stops the frames, so the pause notice is handed to the
// engine in a frame of no time run at once: the game pauses and saves before the tab can go.
class WebPlatform {
 public:
  // Makes the context and the renderer for `engine`; nullptr with `error` when WebGL2 is
  // missing or the renderer cannot start.
  static std::unique_ptr<WebPlatform> Open(engine::Engine& engine, const WebOptions& options,
                                           std::string& error);
  ~WebPlatform();
  WebPlatform(const WebPlatform&) = delete;
  WebPlatform& operator=(const WebPlatform&) = delete;

  // Starts the browser's frame loop and returns; `afterFrame` runs after every frame.
  void Start(std::function<void()> afterFrame);
  // Ends the frame loop (the last frame stays on the canvas).
  void Stop();
  // One frame of `dt` seconds: canvas size, Engine::Frame (which renders).
  void Step(float dt);

  const CanvasGeometry& canvas() const { return canvas_; }
  BrowserInput& input() { return input_; }
  std::uint64_t frames() const { return frames_; }
  // What the frames so far cost (the engine's frame with its drawing), in real time.
  FrameTimeStats frameTimes() const;

  // Seconds since the call, by the browser's clock; for EngineOptions::realClock.
  static std::function<double()> RealClock();

  // ---- On a phone: the screen, the lost context ----
  // Keeps the screen from dimming and locking while `on` (a level is being played): a screen
  // wake lock, held while the page is visible, let go when `on` goes false or the page is
  // hidden, and taken again when the page is visible once more. Nothing where the browser
  // has no wake lock. Cheap to call every frame.
  void KeepScreenOn(bool on);
  // From the moment the canvas's WebGL context is lost until it is back and redrawn. While it
  // is lost no frame runs, so the game stands still and loses nothing; one that stays lost
  // longer than kLostContextNoticeMs puts the game in the background (it pauses and saves)
  // and the page says so, until the context is back.
  bool contextLost() const { return contextLost_; }
  static constexpr double kLostContextNoticeMs = 2000;

 private:
  WebPlatform(engine::Engine& engine, const WebOptions& options);
  bool Init(std::string& error);
  void UpdateCanvas();
  void Tick();
  void ListenToThePage();
  static void Frame(void* self);

  // ---- On a phone ----
  // Why the game is away from the player (in the background): any of these.
  enum Away : unsigned { kPageHidden = 1, kSideways = 2, kContextGone = 4 };
  void SetAway(unsigned reason, bool away);
  void ListenForThePhone();
  // Whether this frame may run: not while the page's "turn your phone" cover is up or the
  // context is lost.
  bool PhoneAllowsFrame(double nowMs);
  void RestoreContext();

  engine::Engine& engine_;
  WebOptions options_;
  int context_ = 0;  // EMSCRIPTEN_WEBGL_CONTEXT_HANDLE
  std::unique_ptr<GlRenderer> renderer_;
  BrowserInput input_;
  CanvasGeometry canvas_;
  std::function<void()> afterFrame_;
  double lastFrameAt_ = -1;  // ms, browser clock
  std::uint64_t frames_ = 0;
  std::vector<double> frameMs_;
  bool running_ = false;
  // On a phone.
  unsigned away_ = 0;
  bool contextLost_ = false;
  double contextLostAtMs_ = 0;
  bool screenKeptOn_ = false;
};

}  // namespace platform
