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

// Only a window has events to wait for; headless runs go on at once.
bool PresentationBackend::WaitsForEvents() const { return display_ && !display_->headless(); }

void PresentationBackend::WaitForEvents(std::optional<double> timeoutSeconds) {
  if (display_) display_->WaitForEvents(timeoutSeconds);
}

void PresentationBackend::Wake() {
  if (display_) display_->Wake();
}

int PresentationBackend::refreshRate() const { return display_ ? display_->refreshRate() : 0; }

bool PresentationBackend::PumpEvents() {
  Input::BeginFrame();
  bool open = !display_ || display_->PumpEvents();
  if (display_ && display_->TakeContentsLost()) drawWhole_ = true;
  if (inputFeeder) inputFeeder();
  EventSystem::Process();
  return !open;
}

std::optional<bool> PresentationBackend::TakePauseChange() {
  std::optional<bool> change = pauseChange_;
  pauseChange_.reset();
  return change;
}

FrameRecorder& PresentationBackend::Recorder() {
  RenderDevice& device = display_->device();
  if (!recorder_ || recorderDevice_ != &device) {
    // Textures uploaded through the old recorder see it gone and upload again.
    recorder_ = std::make_unique<FrameRecorder>(device);
    recorderDevice_ = &device;
    drawWhole_ = true;
  }
  return *recorder_;
}

FrameRecorder& PresentationBackend::Record() {
  // A texture grows a few times in a session (the glyph atlas, to its
  // largest size): drawing again settles within a few tries.
  constexpr int kMostTries = 4;
  FrameRecorder& recorder = Recorder();
  recorder.Begin();
  Renderer::RenderFrame(recorder);
  for (int tries = 1; recorder.texturesResized() && tries < kMostTries; ++tries) {
    recorder.Restart();
    Renderer::RenderFrame(recorder);
  }
  return recorder;
}

bool PresentationBackend::RenderAndPresent() {
  // Nobody sees an offscreen frame: headless runs draw only when a
  // screenshot asks (the same drawing), so long simulated sessions stay fast.
  if (!display_ || display_->headless()) return false;
  FrameRecorder& recorder = Record();
  RecordedFrame next = recorder.TakeFrame();
  RenderDevice& device = display_->device();
  const PixelRect whole{0, 0, next.width, next.height};
  std::vector<PixelRect> changed;
  if (drawWhole_)
    changed = {whole};
  else
    changed = DifferingAreas(shown_, next, recorder.updatedTextures());
  if (!changed.empty() && !device.keepsPixels()) changed = {whole};
  // A tint shown last frame is taken away by drawing its areas again.
  std::vector<PixelRect> areas = changed;
  areas.insert(areas.end(), tinted_.begin(), tinted_.end());
  tinted_.clear();
  if (areas.empty()) return false;
  for (const PixelRect& area : areas) Replay(next, device, area);
  if (options_.showRedraws)
    for (const PixelRect& area : changed) DrawRedrawTint(area);
  device.keepsPixels() ? display_->PresentAreas(areas) : display_->Present();
  shown_ = std::move(next);
  drawWhole_ = false;
  return true;
}

void PresentationBackend::DrawRedrawTint(const PixelRect& area) {
  const Rgba8 tint{255, 0, 255, 70};
  const float x0 = float(area.x), y0 = float(area.y), x1 = float(area.x + area.width),
              y1 = float(area.y + area.height);
  const Vertex quad[4] = {{{x0, y0}, tint, {}}, {{x1, y0}, tint, {}}, {{x1, y1}, tint, {}}, {{x0, y1}, tint, {}}};
  const int indices[6] = {0, 1, 2, 0, 2, 3};
  display_->device().SetClip(std::nullopt);
  display_->device().DrawTriangles(0, quad, indices);
  tinted_.push_back(area);
}

void PresentationBackend::Shutdown() {
  recorder_.reset();
  recorderDevice_ = nullptr;
  display_.reset();
  if (running() == this) running() = nullptr;
}

bool PresentationBackend::SaveScreenshot(const std::string& path) {
  if (!display_) {
    Log::Error("Screenshot \"" + path + "\" was not taken: there is no display");
    return false;
  }
  const RecordedFrame& frame = Record().frame();
  Replay(frame, display_->device(), {0, 0, frame.width, frame.height});
  // The window's next frame is drawn whole: this one was not presented.
  drawWhole_ = true;
  return SavePng(display_->device().ReadPixels(), path);
}

// A headless display makes a new device for the new size, which may come at
// the old one's address: the recorder is dropped, so every texture is
// uploaded to the new device and the next frame is drawn whole.
void PresentationBackend::Resize(int width, int height) {
  if (!display_) return;
  display_->Resize(width, height);
  recorder_.reset();
  recorderDevice_ = nullptr;
}

RenderDevice* PresentationBackend::device() { return display_ ? &display_->device() : nullptr; }

}  // namespace engine
