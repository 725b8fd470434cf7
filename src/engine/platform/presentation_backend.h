#pragma once
// The frame loop's backend for real presentation: a window, or offscreen
// when headless (the same drawing code either way). Per frame it feeds
// input (platform events, then whatever `inputFeeder` adds — the script
// driver's taps), runs the UI event system, keeps the presentation time,
// and draws the world and the UI (headless: only for a screenshot).
#include <functional>
#include <memory>
#include <string>

#include "engine/loop/backend.h"
#include "engine/platform/display.h"

namespace engine {

class PresentationBackend final : public Backend {
 public:
  explicit PresentationBackend(DisplayOptions options);
  ~PresentationBackend() override;

  // The backend that is running (between Init and Shutdown), or null.
  static PresentationBackend* current();

  bool Init() override;
  bool PumpEvents() override;
  std::optional<bool> TakePauseChange() override;
  void RenderAndPresent() override;
  void Shutdown() override;

  // Called each frame after the platform's events, before the UI sees them.
  std::function<void()> inputFeeder;

  // Draws the current state and writes it as a PNG of the screen's size.
  bool SaveScreenshot(const std::string& path);
  void Resize(int width, int height);
  RenderDevice* device();
  const DisplayOptions& options() const { return options_; }

 private:
  DisplayOptions options_;
  std::unique_ptr<Display> display_;
  std::optional<bool> pauseChange_;
};

}  // namespace engine
