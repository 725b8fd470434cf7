// The SDL displays: a desktop window, and the offscreen target of headless
// runs. The window draws with SDL's software renderer on its surface unless
// HEXPOP_RENDERER=gpu asks for the accelerated one (docs/presentation.md
// has the measurements behind that choice: without a GPU the accelerated
// path is a software rasteriser too, with its own threads and a large
// driver in memory, and it cannot keep pixels between frames). Offscreen draws with SDL's software renderer into a surface: it
// needs no video driver at all, gives the same pixels everywhere, and loads
// no graphics driver (whose allocations the leak checker of the test build
// reports). HEXPOP_RENDERER=gpu asks for SDL's offscreen video driver with a
// hidden window instead, accelerated where the system has a renderer for
// it (much faster on big frames); without one it falls back to software.
// Both draw through SdlRenderDevice.
#include <SDL2/SDL.h>
#include <stdlib.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/loop/stop_signals.h"
#include "engine/platform/application.h"
#include "engine/platform/display.h"
#include "engine/platform/screen.h"
#include "engine/platform/sdl/sdl_keys.h"
#include "engine/platform/sdl/sdl_render_device.h"

namespace engine {
namespace {

std::string SdlError(const char* what) { return std::string(what) + ": " + SDL_GetError(); }

bool AcceleratedRequested() {
  const char* v = SDL_getenv("HEXPOP_RENDERER");
  return v && std::string(v) == "gpu";
}

// Frames handed to a GL renderer are drawn later, on the GL driver's own
// threads (llvmpipe). A real window's buffer swap waits for the display and so
// paces them; the swap of SDL's offscreen video driver does not, and on the
// simulated clock frames were queued faster than they were drawn: memory grew
// with every frame (1.6 GB over a scripted session). Where nothing paces the
// swap, each present waits for the GL queue to drain, so at most one frame is
// in flight.
class PresentPacing {
 public:
  explicit PresentPacing(SDL_Renderer* renderer) {
    const char* driver = SDL_GetCurrentVideoDriver();
    SDL_RendererInfo info;
    if (!driver || std::string_view(driver) != "offscreen" || !renderer || SDL_GetRendererInfo(renderer, &info) != 0 ||
        !std::string_view(info.name).starts_with("opengl"))
      return;
    finish_ = reinterpret_cast<void (*)()>(SDL_GL_GetProcAddress("glFinish"));
  }
  void Present(SDL_Renderer* renderer) const {
    SDL_RenderPresent(renderer);
    if (finish_) finish_();
  }

 private:
  void (*finish_)() = nullptr;
};

class WindowDisplay final : public Display {
 public:
  WindowDisplay(SDL_Window* window, SDL_Renderer* renderer)
      : window_(window), device_(std::make_unique<sdl::SdlRenderDevice>(renderer, true)), pacing_(renderer) {
    Screen::SetSize(device_->width(), device_->height());
    Screen::SetHandlers({
        .setFullScreen = [this](bool on) { SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0); },
        .setKeepAwake = [](bool awake) { awake ? SDL_DisableScreenSaver() : SDL_EnableScreenSaver(); },
    });
    Application::SetUrlHandler([](const std::string& url) { SDL_OpenURL(url.c_str()); });
  }
  ~WindowDisplay() override {
    Screen::SetHandlers({});
    Application::SetUrlHandler(nullptr);
    device_.reset();  // the renderer goes before its window
    SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }

  RenderDevice& device() override { return *device_; }
  bool headless() const override { return false; }

  bool PumpEvents() override {
    SDL_Event e;
    while (SDL_PollEvent(&e)) Handle(e);
    Screen::SetSize(device_->width(), device_->height());
    return !quit_;
  }

  void WaitForEvents(std::optional<double> timeoutSeconds) override {
    // A stop signal wakes nobody (stop_signals.h): the wait looks for one
    // every quarter of a second. Whole milliseconds, rounded up: waking
    // early would only wait again.
    constexpr int kStopSignalCheckMs = 250;
    int left = timeoutSeconds ? std::max(0, int(std::ceil(*timeoutSeconds * 1000))) : -1;
    while (left != 0 && !CaughtStopSignal()) {
      int slice = left < 0 ? kStopSignalCheckMs : std::min(left, kStopSignalCheckMs);
      if (SDL_WaitEventTimeout(nullptr, slice)) return;
      if (left > 0) left -= slice;
    }
  }

  void Wake() override {
    SDL_Event e{};
    e.type = wakeEvent_;
    SDL_PushEvent(&e);
  }

  int refreshRate() const override {
    SDL_DisplayMode mode;
    if (SDL_GetWindowDisplayMode(window_, &mode) != 0) return 0;
    return mode.refresh_rate;
  }

  bool TakeContentsLost() override { return std::exchange(contentsLost_, false); }

  void Present() override { pacing_.Present(device_->renderer()); }
  // The software renderer draws into the window's surface: only the areas
  // drawn are sent to the screen (the whole surface is megabytes a frame).
  void PresentAreas(std::span<const PixelRect> areas) override {
    if (!device_->keepsPixels()) return Present();
    SDL_RenderFlush(device_->renderer());
    std::vector<SDL_Rect> rects;
    rects.reserve(areas.size());
    for (const PixelRect& a : areas) rects.push_back({a.x, a.y, a.width, a.height});
    SDL_UpdateWindowSurfaceRects(window_, rects.data(), int(rects.size()));
  }
  void Resize(int width, int height) override { SDL_SetWindowSize(window_, width, height); }

 private:
  // Window coordinates (top-left origin, points) to screen pixels (bottom-left origin).
  Vec2 ToScreen(float x, float y) const {
    int ww = 1, wh = 1;
    SDL_GetWindowSize(window_, &ww, &wh);
    float sx = float(device_->width()) / float(ww), sy = float(device_->height()) / float(wh);
    return {x * sx, float(device_->height()) - y * sy};
  }

  int FingerId(SDL_FingerID id, bool allocate) {
    if (auto it = fingers_.find(id); it != fingers_.end()) return it->second;
    if (!allocate) return -1;
    int free = 0;
    for (bool taken = true; taken; ++free) {
      taken = false;
      for (const auto& [sdlId, ours] : fingers_) taken = taken || ours == free;
      if (!taken) break;
    }
    fingers_[id] = free;
    return free;
  }

  void Handle(const SDL_Event& e) {
    switch (e.type) {
      case SDL_QUIT: quit_ = true; break;
      case SDL_WINDOWEVENT: HandleWindow(e.window); break;
      case SDL_MOUSEMOTION: Input::SetMousePosition(ToScreen(float(e.motion.x), float(e.motion.y))); break;
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP: {
        Input::SetMousePosition(ToScreen(float(e.button.x), float(e.button.y)));
        int button = e.button.button == SDL_BUTTON_LEFT ? 0 : e.button.button == SDL_BUTTON_RIGHT ? 1 : 2;
        Input::SetMouseButton(button, e.type == SDL_MOUSEBUTTONDOWN);
        break;
      }
      case SDL_FINGERDOWN:
      case SDL_FINGERMOTION:
      case SDL_FINGERUP: HandleFinger(e.tfinger, e.type); break;
      case SDL_KEYDOWN:
      case SDL_KEYUP: HandleKey(e.key); break;
      default: break;
    }
  }

  void HandleFinger(const SDL_TouchFingerEvent& f, Uint32 type) {
    Input::SetTouchSupported(true);
    Vec2 p{f.x * float(device_->width()), (1 - f.y) * float(device_->height())};
    int id = FingerId(f.fingerId, type == SDL_FINGERDOWN);
    if (id < 0) return;
    TouchPhase phase = type == SDL_FINGERDOWN ? TouchPhase::Began
                       : type == SDL_FINGERUP ? TouchPhase::Ended
                                              : TouchPhase::Moved;
    Input::SetTouch(id, phase, p);
    if (type == SDL_FINGERUP) fingers_.erase(f.fingerId);
  }

  void HandleKey(const SDL_KeyboardEvent& k) {
    if (k.repeat) return;
    KeyCode key = sdl::KeyCodeOf(k.keysym.sym);
    bool down = k.type == SDL_KEYDOWN;
    if (key == KeyCode::F11 && down) Screen::SetFullScreen(!Screen::fullScreen());
    Input::SetKey(key, down);
  }

  void HandleWindow(const SDL_WindowEvent& w) {
    switch (w.event) {
      case SDL_WINDOWEVENT_EXPOSED:
      case SDL_WINDOWEVENT_SIZE_CHANGED: contentsLost_ = true; break;
      case SDL_WINDOWEVENT_FOCUS_LOST:
      case SDL_WINDOWEVENT_MINIMIZED: SetPaused(true); break;
      case SDL_WINDOWEVENT_FOCUS_GAINED: SetPaused(false); break;
      case SDL_WINDOWEVENT_RESTORED:
        contentsLost_ = true;
        SetPaused(false);
        break;
      default: break;
    }
  }

  void SetPaused(bool paused) {
    Application::SetFocused(!paused);
    if (paused == paused_) return;
    paused_ = paused;
    if (onPause) onPause(paused);
  }

  SDL_Window* window_;
  std::unique_ptr<sdl::SdlRenderDevice> device_;
  PresentPacing pacing_;
  std::map<SDL_FingerID, int> fingers_;
  bool quit_ = false;
  bool paused_ = false;
  bool contentsLost_ = true;
  // Only wakes the loop; PumpEvents lets it pass.
  Uint32 wakeEvent_ = SDL_RegisterEvents(1);
};

// Draws into memory; events come only from the script driver or tests,
// through Input directly.
class OffscreenDisplay final : public Display {
 public:
  OffscreenDisplay(int width, int height) { Make(width, height); }
  ~OffscreenDisplay() override { Release(); }

  RenderDevice& device() override { return *device_; }
  bool headless() const override { return true; }
  bool PumpEvents() override { return true; }
  void WaitForEvents(std::optional<double>) override {}
  void Wake() override {}
  void Present() override { pacing_.Present(device_->renderer()); }

  void Resize(int width, int height) override {
    if (width <= 0 || height <= 0) return;
    Release();
    Make(width, height);
  }

 private:
  void Make(int width, int height) {
    if (AcceleratedRequested() && MakeAccelerated(width, height)) return;
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Renderer* r = surface_ ? SDL_CreateSoftwareRenderer(surface_) : nullptr;
    if (!r) Log::Error(SdlError("The offscreen renderer could not be created"));
    device_ = std::make_unique<sdl::SdlRenderDevice>(r, false, surface_);
    Screen::SetSize(width, height);
  }

  bool MakeAccelerated(int width, int height) {
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return false;
    window_ = SDL_CreateWindow("hexpop", 0, 0, width, height, SDL_WINDOW_HIDDEN);
    SDL_Renderer* r = window_ ? SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED) : nullptr;
    if (!r) {
      if (window_) SDL_DestroyWindow(window_);
      window_ = nullptr;
      SDL_QuitSubSystem(SDL_INIT_VIDEO);
      return false;
    }
    device_ = std::make_unique<sdl::SdlRenderDevice>(r, false);
    pacing_ = PresentPacing(r);
    Screen::SetSize(width, height);
    return true;
  }

  void Release() {
    device_.reset();
    if (surface_) SDL_FreeSurface(surface_);
    surface_ = nullptr;
    if (window_) {
      SDL_DestroyWindow(window_);
      SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
    window_ = nullptr;
  }

  SDL_Surface* surface_ = nullptr;
  SDL_Window* window_ = nullptr;
  std::unique_ptr<sdl::SdlRenderDevice> device_;
  PresentPacing pacing_{nullptr};
};

// SDL's X11 video start opens an input method, whose local fallback parses
// the locale's compose table: half a megabyte, read a character at a time,
// 15 ms before the window appears. The game reads no text input (keys only),
// so for that start the table is an empty one; the variable is put back at
// once, so programs the game starts (the browser) see the user's own.
bool StartVideoWithoutComposeTable() {
  const char* own = ::getenv("XCOMPOSEFILE");
  std::optional<std::string> saved = own ? std::optional<std::string>(own) : std::nullopt;
  ::setenv("XCOMPOSEFILE", "/dev/null", 1);
  bool started = SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) == 0;
  if (saved)
    ::setenv("XCOMPOSEFILE", saved->c_str(), 1);
  else
    ::unsetenv("XCOMPOSEFILE");
  return started;
}

std::unique_ptr<Display> OpenWindow(const DisplayOptions& o) {
  if (!StartVideoWithoutComposeTable()) {
    Log::Error(SdlError("The window could not be opened"));
    return nullptr;
  }
  // The window is made with the flag its renderer needs: SDL would
  // otherwise destroy it and make it again when the renderer comes.
  const bool accelerated = AcceleratedRequested();
  Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | (accelerated ? SDL_WINDOW_OPENGL : 0);
  SDL_Window* w =
      SDL_CreateWindow(o.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, o.width, o.height, flags);
  if (!w) {
    Log::Error(SdlError("The window could not be opened"));
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return nullptr;
  }
  SDL_Renderer* r =
      accelerated ? SDL_CreateRenderer(w, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC) : nullptr;
  // The window surface itself (shared memory with the X server), not a
  // texture of a hidden accelerated renderer standing in for it, which SDL
  // would otherwise choose, loading the GL driver after all.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  if (!r) r = SDL_CreateRenderer(w, -1, SDL_RENDERER_SOFTWARE);
  if (!r) {
    Log::Error(SdlError("The window's renderer could not be created"));
    SDL_DestroyWindow(w);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return nullptr;
  }
  return std::make_unique<WindowDisplay>(w, r);
}

}  // namespace

std::unique_ptr<Display> Display::Open(const DisplayOptions& options) {
  if (options.width <= 0 || options.height <= 0) {
    Log::Error("Display size " + std::to_string(options.width) + "x" + std::to_string(options.height) +
               " is not valid");
    return nullptr;
  }
  if (options.headless) return std::make_unique<OffscreenDisplay>(options.width, options.height);
  return OpenWindow(options);
}

}  // namespace engine
