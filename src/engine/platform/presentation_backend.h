#pragma once
// The frame loop's backend for real presentation: a window, or offscreen
// when headless (the same drawing code either way). Per frame it feeds
// input (platform events, then whatever `inputFeeder` adds — the script
// driver's taps), runs the UI event system, keeps the presentation time,
// and draws the world and the UI (headless: only for a screenshot).
//
// Each frame is recorded first (RecordedFrame) and compared with the one on
// screen: an unchanged picture is not drawn or presented at all; a changed
// one is drawn only where it differs when the device keeps its pixels (the
// software renderer), else whole. A window waits for events when the loop
// is idle.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/loop/backend.h"
#include "engine/platform/display.h"
#include "engine/render/recorded_frame.h"

namespace engine {

class PresentationBackend final : public Backend {
 public:
  explicit PresentationBackend(DisplayOptions options);
  ~PresentationBackend() override;

  // The backend that is running (between Init and Shutdown), or null.
  static PresentationBackend* current();

  bool Init() override;
  bool WaitsForEvents() const override;
  void WaitForEvents(std::optional<double> timeoutSeconds) override;
  void Wake() override;
  bool PumpEvents() override;
  std::optional<bool> TakePauseChange() override;
  bool RenderAndPresent() override;
  int refreshRate() const override;
  void Shutdown() override;

  // Called each frame after the platform's events, before the UI sees them.
  std::function<void()> inputFeeder;

  // Draws the current state and writes it as a PNG of the screen's size.
  bool SaveScreenshot(const std::string& path);
  void Resize(int width, int height);
  RenderDevice* device();
  const DisplayOptions& options() const { return options_; }

 private:
  // The recorder on the display's current device (re-made with the device).
  FrameRecorder& Recorder();
  // The current state recorded (twice when a texture grew while drawing).
  FrameRecorder& Record();
  void DrawRedrawTint(const PixelRect& area);

  DisplayOptions options_;
  std::unique_ptr<Display> display_;
  std::optional<bool> pauseChange_;
  std::unique_ptr<FrameRecorder> recorder_;
  RenderDevice* recorderDevice_ = nullptr;
  RecordedFrame shown_;
  bool drawWhole_ = true;
  std::vector<PixelRect> tinted_;  // where --show-redraws tinted the last frame
};

}  // namespace engine
