#include "engine/platform/presentation_backend.h"

#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/platform/image_file.h"
#include "engine/render/renderer.h"
#include "engine/ui/event_system.h"

namespace engine {
namespace {
PresentationBackend*& running() {
  static PresentationBackend* backend = nullptr;
  return backend;
}
}  // namespace

PresentationBackend::PresentationBackend(DisplayOptions options) : options_(std::move(options)) {}

PresentationBackend::~PresentationBackend() {
  if (running() == this) Shutdown();
}

PresentationBackend* PresentationBackend::current() { return running(); }

bool PresentationBackend::Init() {
  display_ = Display::Open(options_);
  if (!display_) return false;
  display_->onPause = [this](bool paused) { pauseChange_ = paused; };
  running() = this;
  return true;
}

bool PresentationBackend::PumpEvents() {
  Input::BeginFrame();
  bool open = !display_ || display_->PumpEvents();
  if (inputFeeder) inputFeeder();
  EventSystem::Process();
  return !open;
}

std::optional<bool> PresentationBackend::TakePauseChange() {
  std::optional<bool> change = pauseChange_;
  pauseChange_.reset();
  return change;
}

void PresentationBackend::RenderAndPresent() {
  // Nobody sees an offscreen frame: headless runs draw only when a
  // screenshot asks (the same drawing), so long simulated sessions stay fast.
  if (!display_ || display_->headless()) return;
  Renderer::RenderFrame(display_->device());
  display_->Present();
}

void PresentationBackend::Shutdown() {
  display_.reset();
  if (running() == this) running() = nullptr;
}

bool PresentationBackend::SaveScreenshot(const std::string& path) {
  if (!display_) {
    Log::Error("Screenshot \"" + path + "\" was not taken: there is no display");
    return false;
  }
  Renderer::RenderFrame(display_->device());
  return SavePng(display_->device().ReadPixels(), path);
}

void PresentationBackend::Resize(int width, int height) {
  if (display_) display_->Resize(width, height);
}

RenderDevice* PresentationBackend::device() { return display_ ? &display_->device() : nullptr; }

}  // namespace engine
