#include "platform/desktop/DesktopPlatform.h"

#include <SDL.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string_view>
#include <vector>

#include "engine/app/Application.h"
#include "engine/app/Engine.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/haptics/Haptics.h"
#include "engine/prefs/Prefs.h"
#include "platform/desktop/ProcessStats.h"
#include "platform/desktop/SdlRumbleHapticsDevice.h"
#include "platform/desktop/SystemFonts.h"
#include "platform/desktop/WindowIcon.h"
#include "platform/gl/GlRenderer.h"
#include "platform/openal/OpenAlAudioDevice.h"

// libdbus, which SDL's video loads, keeps a buffer that nothing points at and that only
// dbus_shutdown would free (SDL never calls it), so every sanitized run that opens a window
// would end in a LeakSanitizer report that is not ours. LeakSanitizer reads these rules at
// exit; the definition is weak, so a program with rules of its own keeps them instead.
extern "C" __attribute__((weak)) const char* __lsan_default_suppressions() {
  return "leak:libdbus-1.so\n";
}

// The GL driver (Mesa, with LLVM behind llvmpipe) keeps dynamic thread-local storage in the
// libraries it loads. AddressSanitizer's bookkeeping of such blocks can hold a stale one by
// the time LeakSanitizer looks at them at exit, and LeakSanitizer then crashes reading it
// (after every test passed: "Tracer caught signal 11"), in some builds and not others. Not
// following those blocks avoids that; the sanitizers read these options at start, and the
// definition is weak like the one above.
extern "C" __attribute__((weak)) const char* __asan_default_options() {
  return "intercept_tls_get_addr=0";
}

namespace platform {

namespace {

// Frames that begin this long after a run did count as settled (see RunResult).
constexpr double kSettleSeconds = 1.0;

// SDL falls back to drivers that draw nowhere when there is no display server; the game
// treats that as no display, unless the user asked for one of them by name.
bool IsDisplaylessDriver(std::string_view driver) {
  if (driver != "offscreen" && driver != "dummy") return false;
  const char* asked = std::getenv("SDL_VIDEODRIVER");
  return asked == nullptr || driver != asked;
}

// SDL's video stays up from the first window to the end of the process. Shutting it down
// closes the display, and the GL driver that the window system loaded for it goes with it,
// leaving the driver's own bookkeeping unreachable (LeakSanitizer then reports it); a game
// opens one window per run anyway.
//
// The game reads no typed text (three keys at most), yet SDL's video start opens the X input
// method, which reads and parses the locale's whole compose table (thousands of key
// sequences for typing accents: measured at about 10 ms of a launch). Unless the user names a
// compose file of their own, the start is given an empty one, and the variable is gone
// again before anything else could read it or a program started later inherit it.
bool StartVideo(std::string& error) {
  if (SDL_WasInit(SDL_INIT_VIDEO) != 0) return true;
  static constexpr const char* kComposeFile = "XCOMPOSEFILE";
  const bool emptyCompose = std::getenv(kComposeFile) == nullptr;
  if (emptyCompose) ::setenv(kComposeFile, "/dev/null", 0);
  const bool started = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
  if (emptyCompose) ::unsetenv(kComposeFile);
  if (!started) {
    error = SDL_GetError();
    return false;
  }
  return true;
}

std::string GlString(GLenum name) {
  const GLubyte* text = glGetString(name);
  return text ? reinterpret_cast<const char*>(text) : "?";
}

// Mesa's rasterisers that run on the CPU.
bool IsSoftwareRenderer(std::string_view renderer) {
  return renderer.find("llvmpipe") != std::string_view::npos ||
         renderer.find("softpipe") != std::string_view::npos ||
         renderer.find("Software Rasterizer") != std::string_view::npos;
}

double Seconds() {
  return static_cast<double>(SDL_GetPerformanceCounter()) /
         static_cast<double>(SDL_GetPerformanceFrequency());
}

// Sleeps most of the wait and spins the last millisecond, which SDL_Delay may overshoot.
void Wait(double seconds) {
  const double until = Seconds() + seconds;
  if (seconds > 0.002) SDL_Delay(static_cast<Uint32>((seconds - 0.001) * 1000.0));
  while (Seconds() < until) {
  }
}

}  // namespace

DesktopPlatform::OpenResult DesktopPlatform::Open(engine::Engine& engine,
                                                  const DesktopOptions& options) {
  OpenResult result;
  if (std::string why; !StartVideo(why)) {
    result.noDisplay = true;
    result.error = "no display to open a window on (" + why + ")";
    return result;
  }
  const double displayed = ProcessStats::SecondsSinceLaunch();
  const char* driver = SDL_GetCurrentVideoDriver();
  if (driver == nullptr || IsDisplaylessDriver(driver)) {
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    result.noDisplay = true;
    result.error = std::string("no display to open a window on (SDL found only its '") +
                   (driver ? driver : "none") + "' video driver)";
    return result;
  }
  std::unique_ptr<DesktopPlatform> platform(new DesktopPlatform(engine, options));
  platform->launch_.display = displayed;
  // Only once SDL's video has started: that may fork a helper (D-Bus's autolaunch), and a
  // child forked while another thread holds a lock of the allocator could wait on it forever.
  // fontconfig is asked on the same thread: loading its configuration and caches is work
  // the window need not wait for either.
  platform->fontBake_ = std::async(std::launch::async, [paths = options.fonts] {
    FontBake bake;
    const SystemFonts fonts = FindSystemFonts(paths);
    bake.found = fonts.note;
    bake.atlas = FontAtlas::Bake(fonts.paths, bake.error);
    return bake;
  });
  if (!platform->Init(result.error)) {
    engine::Log::Error("Desktop: " + result.error);
    return result;
  }
  result.platform = std::move(platform);
  return result;
}

DesktopPlatform::DesktopPlatform(engine::Engine& engine, const DesktopOptions& options)
    : engine_(engine), options_(options), input_(engine) {}

bool DesktopPlatform::MakeWindow(std::string& error) {
  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
  if (options_.resizable) flags |= SDL_WINDOW_RESIZABLE;
  // As the player left it last time: a stored flag other than 1 is a window.
  openedFullscreen_ = engine::Prefs::GetInt(kFullscreenKey, 0) == 1;
  if (openedFullscreen_) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  flags |= options_.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;
  const int width = std::max(options_.width, 1);
  const int height = std::max(options_.height, 1);
  window_ = SDL_CreateWindow(options_.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                             width, height, flags);
  if (window_ == nullptr) {
    error = std::string("cannot open a window: ") + SDL_GetError();
    return false;
  }
  context_ = SDL_GL_CreateContext(window_);
  if (context_ == nullptr) {
    error = std::string("cannot make an OpenGL 3.3 core context: ") + SDL_GetError();
    SDL_DestroyWindow(window_);
    window_ = nullptr;
    return false;
  }
  if (!SetWindowIcon(*window_)) engine::Log::Warning("Desktop: the window has no icon");
  return true;
}

bool DesktopPlatform::fullscreen() const {
  return (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) ==
         SDL_WINDOW_FULLSCREEN_DESKTOP;
}

bool DesktopPlatform::SetFullscreen(bool fullscreen) {
  if (SDL_SetWindowFullscreen(window_, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
    engine::Log::Warning(std::string("Desktop: the window cannot ") +
                         (fullscreen ? "fill the screen: " : "leave the full screen: ") +
                         SDL_GetError());
    return false;
  }
  // A window that opened on the whole screen has no size of its own to go back to: the one
  // it was asked for.
  if (!fullscreen && openedFullscreen_) {
    SDL_SetWindowSize(window_, std::max(options_.width, 1), std::max(options_.height, 1));
    openedFullscreen_ = false;
  }
  engine::Prefs::SetInt(kFullscreenKey, fullscreen ? 1 : 0);
  engine::Prefs::Save();
  UpdateGeometry();
  return true;
}

bool DesktopPlatform::Init(std::string& error) {
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  // Frames kept readable are drawn off-screen (with a depth buffer of their own) and copied
  // to the window; the others are drawn into the window, which then needs the depth buffer.
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, options_.keepFramesReadable ? 0 : 24);
  // The window itself is never multisampled: on a software rasteriser a multisampled window
  // makes every frame about half as dear again, used or not. Smooth edges come from an
  // off-screen multisampled target, resolved into the window, where a GPU draws.
  SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, 0);
  SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, 0);
  if (!MakeWindow(error)) return false;
  launch_.window = ProcessStats::SecondsSinceLaunch();
  if (epoxy_gl_version() < 33) {
    error = "OpenGL 3.3 is needed; the driver offers " + std::to_string(epoxy_gl_version() / 10) +
            "." + std::to_string(epoxy_gl_version() % 10);
    return false;
  }
  if (SDL_GL_SetSwapInterval(options_.vsync ? 1 : 0) != 0 && options_.vsync) {
    engine::Log::Info("Desktop: the display cannot wait for vertical sync; frames are paced");
    options_.vsync = false;
  }

  softwareRenderer_ = IsSoftwareRenderer(GlString(GL_RENDERER));
  const int asked = options_.multisamples;
  const int samples = asked < 0 ? (softwareRenderer_ ? 0 : kDefaultMultisamples) : asked;
  GlRenderer::Options rendererOptions;
  rendererOptions.fonts = options_.fonts;
  rendererOptions.bakedFonts = [this](std::string& bakeError) {
    FontBake bake = fontBake_.get();
    engine::Log::Info("Desktop: fonts: " + bake.found);
    bakeError = bake.error;
    return std::move(bake.atlas);
  };
  rendererOptions.offscreen = options_.keepFramesReadable || samples > 1;
  rendererOptions.multisamples = samples;
  rendererOptions.smoothEdges = options_.smoothEdges;
  renderer_ = GlRenderer::Create(rendererOptions, error);
  if (!renderer_) return false;
  launch_.renderer = ProcessStats::SecondsSinceLaunch();

  UpdateGeometry();
  engine_.SetRenderHook([this] {
    if (!input_.minimized()) renderer_->Render(geometry_.pixelWidth, geometry_.pixelHeight);
  });
  engine::Log::Info(std::string("Desktop: ") + std::to_string(geometry_.pixelWidth) + "x" +
                    std::to_string(geometry_.pixelHeight) + " pixels, " + GlString(GL_RENDERER) +
                    ", OpenGL " + GlString(GL_VERSION) +
                    (renderer_->offscreen() ? ", frames drawn off-screen"
                     : renderer_->smoothsEdges()
                         ? ", frames drawn into the window with smoothed edges"
                         : ", frames drawn into the window") +
                    ", " + std::to_string(samples > 1 ? samples : 0) + " samples a pixel");
  return true;
}

void DesktopPlatform::OpenDevices() {
  if (options_.audio) {
    std::unique_ptr<engine::AudioDevice> sound = OpenAlAudioDevice::Open();
    soundless_ = dynamic_cast<OpenAlAudioDevice*>(sound.get()) == nullptr;
    engine::Engine::Get<engine::AudioSystem>().SetDevice(std::move(sound));
    if (soundless_ && options_.onSoundless) options_.onSoundless();
  }
  if (options_.haptics) {
    haptics_ = engine::Haptics::SetDevice(std::make_unique<SdlRumbleHapticsDevice>());
  }
}

DesktopPlatform::~DesktopPlatform() {
  if (renderer_) engine_.SetRenderHook({});
  // The rumble device talks to SDL, which goes away below.
  if (haptics_ != nullptr && engine::Haptics::device() == haptics_) {
    engine::Haptics::SetDevice(nullptr);
  }
  renderer_.reset();  // its GL objects need the context
  if (context_ != nullptr) SDL_GL_DeleteContext(context_);
  if (window_ != nullptr) SDL_DestroyWindow(window_);
}

std::uint32_t DesktopPlatform::windowId() const { return SDL_GetWindowID(window_); }

void DesktopPlatform::UpdateGeometry() {
  geometry_.windowId = SDL_GetWindowID(window_);
  int w = 0, h = 0, pw = 0, ph = 0;
  SDL_GetWindowSize(window_, &w, &h);
  SDL_GL_GetDrawableSize(window_, &pw, &ph);
  // A minimised window may report no size: keep the last real one.
  if (w > 0 && h > 0 && pw > 0 && ph > 0) {
    geometry_.windowWidth = w;
    geometry_.windowHeight = h;
    geometry_.pixelWidth = pw;
    geometry_.pixelHeight = ph;
    engine::Screen::SetSize(pw, ph);
  }
}

void DesktopPlatform::PumpEvents() {
  SDL_Event event;
  InputActions actions;
  while (SDL_PollEvent(&event) != 0) {
    if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
      UpdateGeometry();
    }
    input_.Handle(event, geometry_, actions);
  }
  if (actions.close) closeRequested_ = true;
  if (actions.toggleFullscreen) SetFullscreen(!fullscreen());
  if (actions.screenshot && pendingScreenshot_.empty()) {
    pendingScreenshot_ = NextScreenshotPath();
    RequestCapture();
  }
}

void DesktopPlatform::Step(float dt) {
  PumpEvents();
  UpdateGeometry();
  const std::uint64_t before = renderer_->framesRendered();
  engine_.Frame(dt);
  if (renderer_->framesRendered() == before) return;  // minimised: nothing drawn
  if (framesShown_ == 0) launch_.drawn = ProcessStats::SecondsSinceLaunch();
  Present();
  if (!pendingScreenshot_.empty()) {
    SaveScreenshot(pendingScreenshot_);
    pendingScreenshot_.clear();
  }
}

void DesktopPlatform::Present() {
  // A frame drawn into the window is the window system's once it is swapped: read it first.
  if (captureRequested_ && !renderer_->offscreen()) renderer_->ReadFrame(captured_);
  captureRequested_ = false;
  renderer_->Present(geometry_.pixelWidth, geometry_.pixelHeight);
  SDL_GL_SwapWindow(window_);
  if (framesShown_++ == 0) {
    launch_.shown = ProcessStats::SecondsSinceLaunch();
    if (launch_.shown >= 0) {
      engine::Log::Info("Desktop: the first frame was shown " +
                        std::to_string(static_cast<int>(launch_.shown * 1000.0 + 0.5)) +
                        " ms after launch");
    }
    OpenDevices();
    launch_.devices = ProcessStats::SecondsSinceLaunch();
  }
}

RunResult DesktopPlatform::Run(const RunOptions& options) {
  // Each turn: the frame (timed from its events to its present), the screenshot it may owe,
  // the checks that end the run, then the wait that paces frames, which is not timed.
  RunResult result;
  std::vector<double> frameMs;
  std::vector<double> settledMs;
  if (options.measureFrameTimes && options.maxFrames > 0) {
    frameMs.reserve(static_cast<std::size_t>(options.maxFrames));
    settledMs.reserve(static_cast<std::size_t>(options.maxFrames));
  }
  const double started = Seconds();
  double previous = started;
  float dt = 1.0f / 60.0f;  // the first frame has no previous one to measure against
  while (options.maxFrames < 0 || result.frames < options.maxFrames) {
    const bool screenshot =
        !options.screenshotPath.empty() && result.frames + 1 == options.screenshotAfterFrames;
    if (screenshot) RequestCapture();
    const double frameStart = Seconds();
    Step(std::clamp(dt, 0.0f, options_.maxFrameSeconds));
    if (options.measureFrameTimes) {
      const double ms = (Seconds() - frameStart) * 1000.0;
      frameMs.push_back(ms);
      if (frameStart - started >= kSettleSeconds) settledMs.push_back(ms);
    }
    ++result.frames;
    if (screenshot) result.screenshotSaved = SaveScreenshot(options.screenshotPath);
    if (closeRequested_ || engine::Application::quitRequested()) break;

    if (input_.minimized()) {
      Wait(1.0 / 30.0);  // nothing is drawn; do not spin
    } else if (!options_.vsync) {
      Wait(pacer_.WaitAfterFrame(Seconds(), engine::Application::targetFrameRate()));
    }
    const double now = Seconds();
    dt = static_cast<float>(now - previous);
    previous = now;
  }
  result.windowClosed = closeRequested_;
  result.frameTimes = FrameTimeStats::FromMilliseconds(frameMs);
  result.settledFrameTimes = FrameTimeStats::FromMilliseconds(settledMs);
  result.peakResidentBytes = ProcessStats::PeakResidentBytes();
  if (options.measureFrameTimes) {
    engine::Log::Info("Desktop: frame times after the first second: " +
                      result.settledFrameTimes.ToString());
    engine::Log::Info("Desktop: peak resident memory " +
                      std::to_string(result.peakResidentBytes / (1024 * 1024)) + " MB");
  }
  return result;
}

void DesktopPlatform::CaptureFrame(FrameImage& out) const {
  if (renderer_->offscreen()) {
    renderer_->ReadFrame(out);
  } else {
    out = captured_;
  }
}

bool DesktopPlatform::SaveScreenshot(const std::string& path) const {
  FrameImage image;
  CaptureFrame(image);
  std::string error;
  if (!image.WritePng(path, error)) {
    engine::Log::Error("Screenshot: " + error);
    return false;
  }
  engine::Log::Info("Screenshot: " + std::to_string(image.width) + "x" +
                    std::to_string(image.height) + " saved to " + path);
  return true;
}

std::string DesktopPlatform::NextScreenshotPath() {
  const std::filesystem::path folder = engine::Application::persistentDataPath();
  for (int n = 1;; ++n) {
    std::filesystem::path candidate = folder / ("screenshot-" + std::to_string(n) + ".png");
    std::error_code ec;
    if (!std::filesystem::exists(candidate, ec)) return candidate.string();
  }
}

std::function<double()> DesktopPlatform::RealClock() {
  const auto start = std::chrono::steady_clock::now();
  return [start] {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  };
}

}  // namespace platform
