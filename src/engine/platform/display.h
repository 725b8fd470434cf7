#pragma once
// Where frames go: a desktop window, or an offscreen picture when headless
// (no window and no display needed). Both draw with the same renderer code;
// only the target differs. The display also pumps the platform's events into
// Input and Screen and reports focus changes as app pause and resume.
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>

#include "engine/render/render_device.h"

namespace engine {

struct DisplayOptions {
  int width = 540;  // portrait by default
  int height = 960;
  bool headless = false;
  // Tints every area a frame redraws for a moment (--show-redraws), so a
  // scene that redraws when nothing moves shows itself.
  bool showRedraws = false;
  std::string title = "Hexpop";
};

class Display {
 public:
  virtual ~Display() = default;

  // A window, or the offscreen target when `headless`; null (and a logged
  // error) when the platform cannot give one.
  static std::unique_ptr<Display> Open(const DisplayOptions& options);

  virtual RenderDevice& device() = 0;
  virtual bool headless() const = 0;

  // Feeds this frame's platform events into Input (after Input::BeginFrame)
  // and Screen. F11 toggles full screen. Returns false once the user asked to
  // quit (closed the window).
  virtual bool PumpEvents() = 0;
  // Blocks until a platform event is waiting (left for PumpEvents) or the
  // timeout has passed (none: no limit). Offscreen returns at once.
  virtual void WaitForEvents(std::optional<double> timeoutSeconds) = 0;
  // Ends a WaitForEvents early; any thread may call it.
  virtual void Wake() = 0;
  // Frames per second the screen shows; 0 when unknown (offscreen).
  virtual int refreshRate() const { return 0; }
  // Whether the output lost what it showed since the last call (exposed,
  // resized, restored), so the next frame must be drawn whole.
  virtual bool TakeContentsLost() { return false; }
  // Shows the frame drawn since the last call (a window), or keeps it for
  // ReadPixels (offscreen).
  virtual void Present() = 0;
  // Shows only these areas of the frame drawn since the last call (the rest
  // of the output is unchanged); where the output cannot, all of it.
  virtual void PresentAreas(std::span<const PixelRect> areas) {
    (void)areas;
    Present();
  }
  // A new size: the window is resized, the offscreen target re-made.
  virtual void Resize(int width, int height) = 0;

  // Called with true when the window loses focus or is minimised, false when
  // it is back; never twice in a row with the same value.
  std::function<void(bool paused)> onPause;
};

}  // namespace engine
