#include "platform/web/browser/WebPlatform.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cmath>

#include "engine/app/Application.h"
#include "engine/app/Engine.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/haptics/Haptics.h"
#include "platform/gl/GlRenderer.h"
#include "platform/openal/OpenAlAudioDevice.h"
#include "platform/web/browser/WebHapticsDevice.h"

namespace platform {

namespace {

constexpr float kFixedFrameSeconds = 1.0f / 60.0f;

// The canvas's top-left corner in the page's client coordinates (mouse events come in those).
EM_JS(void, gh_canvas_origin, (const char* selector, double* x, double* y), {
  var canvas = document.querySelector(UTF8ToString(selector));
  var rect = canvas ? canvas.getBoundingClientRect() : {left : 0, top : 0};
  HEAPF64[x >> 3] = rect.left;
  HEAPF64[y >> 3] = rect.top;
});

WebPlatform* FromUser(void* user) { return static_cast<WebPlatform*>(user); }

}  // namespace

std::unique_ptr<WebPlatform> WebPlatform::Open(engine::Engine& engine, const WebOptions& options,
                                               std::string& error) {
  // The constructor is private, so make_unique cannot be used here. When Init fails, the
  // destructor cleans up whatever part of the setup was reached.
  std::unique_ptr<WebPlatform> platform(new WebPlatform(engine, options));
  if (!platform->Init(error)) {
    engine::Log::Error("Web: " + error);
    return nullptr;
  }
  return platform;
}

WebPlatform::WebPlatform(engine::Engine& engine, const WebOptions& options)
    : engine_(engine), options_(options), input_(engine) {}

bool WebPlatform::Init(std::string& error) {
  EmscriptenWebGLContextAttributes attributes;
  emscripten_webgl_init_context_attributes(&attributes);
  attributes.majorVersion = 2;
  attributes.minorVersion = 0;
  attributes.alpha = EM_FALSE;
  attributes.depth = EM_TRUE;  // frames are drawn straight into the canvas
  attributes.stencil = EM_FALSE;
  // Smooth edges: the browser multisamples the canvas (a phone's GPU does it almost for free).
  attributes.antialias = EM_TRUE;
  attributes.preserveDrawingBuffer = EM_FALSE;
  const EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context =
      emscripten_webgl_create_context(options_.canvas.c_str(), &attributes);
  if (context <= 0) {
    error = "this browser cannot draw WebGL2 on " + options_.canvas;
    return false;
  }
  context_ = static_cast<int>(context);
  emscripten_webgl_make_context_current(context);

  GlRenderer::Options rendererOptions;
  rendererOptions.fonts = options_.fonts;
  rendererOptions.offscreen = false;
  renderer_ = GlRenderer::Create(rendererOptions, error);
  if (!renderer_) return false;

  UpdateCanvas();
  engine_.SetRenderHook([this] {
    if (!contextLost_) renderer_->Render(canvas_.pixelWidth, canvas_.pixelHeight);
  });
  if (options_.audio)
    engine::Engine::Get<engine::AudioSystem>().SetDevice(OpenAlAudioDevice::Open());
  ListenToThePage();
  ListenForThePhone();
  engine::Log::Info("Web: " + std::to_string(canvas_.pixelWidth) + "x" +
                    std::to_string(canvas_.pixelHeight) + " pixels, WebGL2" +
                    (options_.fixedStep ? ", fixed 1/60 s frames" : ""));
  return true;
}

WebPlatform::~WebPlatform() {
  Stop();
  const char* canvas = options_.canvas.c_str();
  emscripten_set_mousedown_callback(canvas, nullptr, EM_FALSE, nullptr);
  emscripten_set_mousemove_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_FALSE, nullptr);
  emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_FALSE, nullptr);
  emscripten_set_touchstart_callback(canvas, nullptr, EM_FALSE, nullptr);
  emscripten_set_touchmove_callback(canvas, nullptr, EM_FALSE, nullptr);
  emscripten_set_touchend_callback(canvas, nullptr, EM_FALSE, nullptr);
  emscripten_set_touchcancel_callback(canvas, nullptr, EM_FALSE, nullptr);
  emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_FALSE, nullptr);
  emscripten_set_visibilitychange_callback(nullptr, EM_FALSE, nullptr);
  emscripten_set_webglcontextlost_callback(canvas, nullptr, EM_FALSE, nullptr);
  emscripten_set_webglcontextrestored_callback(canvas, nullptr, EM_FALSE, nullptr);
  KeepScreenOn(false);
  if (renderer_) engine_.SetRenderHook({});
  renderer_.reset();  // its GL objects need the context
  if (context_ > 0) emscripten_webgl_destroy_context(context_);
}

void WebPlatform::UpdateCanvas() {
  double cssWidth = 0, cssHeight = 0;
  emscripten_get_element_css_size(options_.canvas.c_str(), &cssWidth, &cssHeight);
  if (cssWidth <= 0 || cssHeight <= 0) return;  // not laid out (yet): keep the last size
  // maxPixelRatio must be at least 1, as clamp needs ordered bounds. With a cap of 2, a ratio of 3
  // becomes 2, and a 390 x 844 canvas gets 780 x 1688 pixels.
  const double ratio = std::clamp(emscripten_get_device_pixel_ratio(), 1.0, options_.maxPixelRatio);
  const int pixelWidth = std::max(1, static_cast<int>(std::lround(cssWidth * ratio)));
  const int pixelHeight = std::max(1, static_cast<int>(std::lround(cssHeight * ratio)));
  // Setting a canvas's size clears it even when the numbers are the same, so it is done only on a
  // change.
  if (pixelWidth != canvas_.pixelWidth || pixelHeight != canvas_.pixelHeight) {
    emscripten_set_canvas_element_size(options_.canvas.c_str(), pixelWidth, pixelHeight);
  }
  canvas_ = {cssWidth, cssHeight, pixelWidth, pixelHeight};
  engine::Screen::SetSize(pixelWidth, pixelHeight);
}

void WebPlatform::Step(float dt) {
  // Timed by the browser's clock whatever dt is, so fixed steps and frames of no time are measured
  // too.
  const double started = emscripten_get_now();
  UpdateCanvas();
  engine_.Frame(dt);
  ++frames_;
  frameMs_.push_back(emscripten_get_now() - started);
}

FrameTimeStats WebPlatform::frameTimes() const {
  return FrameTimeStats::FromMilliseconds(frameMs_);
}

void WebPlatform::Tick() {
  const double now = emscripten_get_now();
  if (!PhoneAllowsFrame(now)) {
    lastFrameAt_ = -1;  // the time away is not a frame
    return;
  }
  float dt = kFixedFrameSeconds;
  if (!options_.fixedStep && lastFrameAt_ >= 0) {
    dt = std::clamp(static_cast<float>((now - lastFrameAt_) / 1000.0), 0.0f,
                    options_.maxFrameSeconds);
  }
  lastFrameAt_ = now;
  Step(dt);
  if (afterFrame_) afterFrame_();
}

void WebPlatform::Frame(void* self) { FromUser(self)->Tick(); }

void WebPlatform::Start(std::function<void()> afterFrame) {
  afterFrame_ = std::move(afterFrame);
  running_ = true;
  lastFrameAt_ = -1;
  // A rate of 0 leaves the pace to requestAnimationFrame, and EM_FALSE makes the call return
  // instead of unwinding the caller's stack.
  emscripten_set_main_loop_arg(&WebPlatform::Frame, this, 0, EM_FALSE);
  // The timing can only be changed once a main loop is set, so this must follow the call above.
  if (options_.fixedStep) emscripten_set_main_loop_timing(EM_TIMING_SETIMMEDIATE, 0);
}

void WebPlatform::Stop() {
  // Makes a repeated call harmless: the destructor calls Stop even when the loop was ended before
  // or never started.
  if (!running_) return;
  running_ = false;
  emscripten_cancel_main_loop();
}

void WebPlatform::ListenToThePage() {
  // Positions: mouse events in client coordinates, less the canvas's corner; touches relative
  // to the canvas they started on (the browser keeps a touch on the element it began on).
  const char* canvas = options_.canvas.c_str();
  const auto mouse = [](int type, const EmscriptenMouseEvent* e, void* user) -> EM_BOOL {
    WebPlatform& self = *FromUser(user);
    double left = 0, top = 0;
    gh_canvas_origin(self.options_.canvas.c_str(), &left, &top);
    const double x = e->clientX - left;
    const double y = e->clientY - top;
    switch (type) {
      case EMSCRIPTEN_EVENT_MOUSEDOWN:
        self.input_.MouseDown(e->button, x, y, self.canvas_);
        return EM_TRUE;
      case EMSCRIPTEN_EVENT_MOUSEMOVE:
        self.input_.MouseMove(x, y, self.canvas_);
        return EM_FALSE;
      default:
        self.input_.MouseUp(e->button, x, y, self.canvas_);
        return EM_FALSE;
    }
  };
  emscripten_set_mousedown_callback(canvas, this, EM_TRUE, mouse);
  emscripten_set_mousemove_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, mouse);
  emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, mouse);

  // Returning true calls preventDefault: no scrolling, no zoom, no mouse events made up.
  const auto touch = [](int type, const EmscriptenTouchEvent* e, void* user) -> EM_BOOL {
    WebPlatform& self = *FromUser(user);
    for (int i = 0; i < e->numTouches; ++i) {
      const EmscriptenTouchPoint& t = e->touches[i];
      if (!t.isChanged) continue;
      const double x = static_cast<double>(t.targetX);
      const double y = static_cast<double>(t.targetY);
      if (type == EMSCRIPTEN_EVENT_TOUCHSTART) {
        self.input_.TouchStart(t.identifier, x, y, self.canvas_);
      } else if (type == EMSCRIPTEN_EVENT_TOUCHMOVE) {
        self.input_.TouchMove(t.identifier, x, y, self.canvas_);
      } else {
        self.input_.TouchEnd(t.identifier, x, y, self.canvas_);
      }
    }
    return EM_TRUE;
  };
  emscripten_set_touchstart_callback(canvas, this, EM_TRUE, touch);
  emscripten_set_touchmove_callback(canvas, this, EM_TRUE, touch);
  emscripten_set_touchend_callback(canvas, this, EM_TRUE, touch);
  emscripten_set_touchcancel_callback(canvas, this, EM_TRUE, touch);

  emscripten_set_keydown_callback(
      EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE,
      [](int, const EmscriptenKeyboardEvent* e, void* user) -> EM_BOOL {
        return FromUser(user)->input_.KeyDown(e->key, e->repeat != 0) ? EM_TRUE : EM_FALSE;
      });

  emscripten_set_visibilitychange_callback(
      this, EM_FALSE, [](int, const EmscriptenVisibilityChangeEvent* e, void* user) -> EM_BOOL {
        FromUser(user)->SetAway(kPageHidden, e->hidden != 0);
        return EM_FALSE;
      });
}

// The start time is held by value in the returned function, which therefore needs no WebPlatform
// to be alive.
std::function<double()> WebPlatform::RealClock() {
  const double start = emscripten_get_now();
  return [start] { return (emscripten_get_now() - start) / 1000.0; };
}

// ---- On a phone: away from the player, the lost context, the screen, the sound ----

namespace {

// Whether the page's "turn your phone" cover is up (a phone held sideways; see index.html).
EM_JS(int, gh_page_sideways, (), {
  var cover = Module["sidewaysQuery"];
  return cover && cover.matches ? 1 : 0;
});

// A line over the canvas while something keeps the game from drawing; an empty one removes it.
EM_JS(void, gh_page_drawing_notice, (const char* text), {
  if (Module["showNotice"]) Module["showNotice"](text ? UTF8ToString(text) : "");
});

// The screen wake lock, wanted or not; the page's visibility is followed here (a hidden page
// loses its lock, and a visible one takes it again while it is wanted).
EM_JS(void, gh_keep_screen_on, (int on), {
  var w = Module["ghWakeLock"];
  if (!w) {
    w = Module["ghWakeLock"] = {want : false, lock : null, asking : false, warned : false};
    w.update = function() {
      var visible = document.visibilityState == "visible";
      if (w.want && visible && !w.lock && !w.asking && navigator.wakeLock) {
        w.asking = true;
        navigator.wakeLock.request("screen").then(
            function(lock) {
              w.asking = false;
              w.lock = lock;
              lock.addEventListener(
                  "release", function() {
                    if (w.lock == lock) w.lock = null;
                  });
              w.update();  // no more wanted, or hidden, while it was asked for
            },
            function(e) {
              w.asking = false;
              if (!w.warned) console.warn("glosshop: no screen wake lock: " + e.message);
              w.warned = true;
            });
      } else if ((!w.want || !visible) && w.lock) {
        var held = w.lock;
        w.lock = null;
        held.release();
      }
    };
    document.addEventListener("visibilitychange", w.update);
  }
  w.want = on != 0;
  w.update();
});

// Browsers start a page's sound only from a gesture. Emscripten resumes it on the first
// touchstart, which is not one (and which the game's handler takes), so the page's sound
// would stay silent on a phone: every pointer press, touch end, click or key tries again
// until it plays (a phone may suspend it again, on a call for instance).
EM_JS(void, gh_resume_sound_on_gestures, (), {
  var resume = function() {
    if (typeof AL == "undefined" || !AL.contexts) return;
    for (var id in AL.contexts) {
      var c = AL.contexts[id];
      if (c && c.audioCtx && c.audioCtx.state == "suspended") c.audioCtx.resume();
    }
  };
  [ "pointerdown", "pointerup", "touchend", "click", "keydown" ].forEach(
      function(type) { document.addEventListener(type, resume, true); });
});

constexpr const char* kLostContextNotice =
    "The game's pictures were lost (the browser took its graphics memory back). Waiting for "
    "them to come back\u2026 If nothing happens, reload the page: your progress is saved.";

}  // namespace

void WebPlatform::SetAway(unsigned reason, bool away) {
  const bool wasAway = away_ != 0;
  away_ = away ? (away_ | reason) : (away_ & ~reason);
  if (wasAway == (away_ != 0)) return;
  if (away_ != 0) KeepScreenOn(false);  // frames may not run to say so
  // A page away gets no more frames: the pause notice goes in now, in a frame of no time.
  if (input_.SetPageHidden(away_ != 0) && away_ != 0) Step(0.0f);
  lastFrameAt_ = -1;  // the time away is not a frame
}

bool WebPlatform::PhoneAllowsFrame(double nowMs) {
  SetAway(kSideways, gh_page_sideways() != 0);
  if (contextLost_ && (away_ & kContextGone) == 0 &&
      nowMs - contextLostAtMs_ > kLostContextNoticeMs) {
    engine::Log::Warning(
        "Web: the WebGL context has not come back; the game waits in the background");
    gh_page_drawing_notice(kLostContextNotice);
    SetAway(kContextGone, true);
  }
  return !contextLost_ && (away_ & kSideways) == 0;
}

void WebPlatform::KeepScreenOn(bool on) {
  if (on == screenKeptOn_) return;
  screenKeptOn_ = on;
  gh_keep_screen_on(on ? 1 : 0);
}

void WebPlatform::RestoreContext() {
  emscripten_webgl_make_context_current(context_);
  std::string error;
  if (!renderer_->Restore(error)) {
    engine::Log::Error("Web: the WebGL context came back but cannot be drawn on: " + error);
    gh_page_drawing_notice(
        "The game cannot draw again after its pictures were lost. Reload the page: "
        "your progress is saved.");
    return;  // still lost: no frame runs
  }
  engine::Log::Info("Web: the WebGL context is back; everything is drawn again");
  contextLost_ = false;
  gh_page_drawing_notice(nullptr);
  SetAway(kContextGone, false);
  lastFrameAt_ = -1;
}

void WebPlatform::ListenForThePhone() {
  engine::Haptics::SetDevice(std::make_unique<WebHapticsDevice>());
  if (options_.audio) gh_resume_sound_on_gestures();

  // Returning true prevents the default, which tells the browser the page can take the
  // context back when it is restored.
  const char* canvas = options_.canvas.c_str();
  emscripten_set_webglcontextlost_callback(
      canvas, this, EM_FALSE, [](int, const void*, void* user) -> EM_BOOL {
        WebPlatform& self = *FromUser(user);
        if (!self.contextLost_) {
          engine::Log::Warning("Web: the WebGL context is lost; the game waits for it");
          self.contextLost_ = true;
          self.contextLostAtMs_ = emscripten_get_now();
        }
        return EM_TRUE;
      });
  emscripten_set_webglcontextrestored_callback(canvas, this, EM_FALSE,
                                               [](int, const void*, void* user) -> EM_BOOL {
                                                 FromUser(user)->RestoreContext();
                                                 return EM_FALSE;
                                               });
}

}  // namespace platform
