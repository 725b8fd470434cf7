#pragma once
// A frame as the list of drawing commands the renderer gave, kept instead of
// drawn. The presentation records each frame, compares it with the frame on
// screen, and draws nothing when the two are the same, or only the areas
// where they differ on a device that keeps its pixels between frames.
//
// FrameRecorder is the RenderDevice the renderer draws into while recording:
// drawing and clipping are recorded; textures are made, updated and
// destroyed on the real device at once (a command names a texture by its
// handle, and a texture whose pixels were updated makes every command that
// draws it differ). Read-backs go to the real device.
#include <optional>
#include <unordered_map>
#include <utility>
#include <unordered_set>
#include <vector>

#include "engine/render/render_device.h"

namespace engine {

struct RecordedFrame {
  struct Command {
    TextureHandle texture = 0;
    int firstVertex = 0, vertexCount = 0;
    int firstIndex = 0, indexCount = 0;
    std::optional<PixelRect> clip;
    PixelRect bounds;  // the pixels it can touch (within its clip)
  };
  int width = 0, height = 0;
  Color clearColor = Color::Black();
  std::vector<Command> commands;
  std::vector<Vertex> vertices;
  std::vector<int> indices;  // into `vertices`, per command from its firstVertex

  void Reset(int width, int height);
};

class FrameRecorder final : public RenderDevice {
 public:
  explicit FrameRecorder(RenderDevice& device) : device_(device) {}

  // Starts a new frame of the device's size; forgets updated textures.
  void Begin();
  // Whether a texture changed size while this frame was drawn: texture
  // coordinates computed before were meant for the old size (the glyph
  // atlas grows while texts are laid out, with glyphs of the same text
  // already placed, and drawn or still in a batch), so the frame must be
  // recorded again (Restart, then draw it again).
  bool texturesResized() const { return resized_; }
  // Empties the frame but keeps the record of updated textures.
  void Restart();
  const RecordedFrame& frame() const { return frame_; }
  RecordedFrame TakeFrame() { return std::move(frame_); }
  // Textures whose pixels changed since Begin.
  const std::unordered_set<TextureHandle>& updatedTextures() const { return updated_; }

  int width() const override { return device_.width(); }
  int height() const override { return device_.height(); }
  TextureHandle CreateTexture(const Bitmap& image, bool smooth) override;
  void UpdateTexture(TextureHandle texture, const Bitmap& image) override;
  void DestroyTexture(TextureHandle texture) override;
  void Clear(Color color) override;
  void DrawTriangles(TextureHandle texture, std::span<const Vertex> vertices, std::span<const int> indices) override;
  void SetClip(std::optional<PixelRect> clip) override { clip_ = clip; }
  Bitmap ReadPixels() override { return device_.ReadPixels(); }
  Rgba8 ReadPixel(int x, int y) override { return device_.ReadPixel(x, y); }
  std::string name() const override { return device_.name(); }

 private:
  RenderDevice& device_;
  RecordedFrame frame_;
  std::optional<PixelRect> clip_;
  std::unordered_set<TextureHandle> updated_;
  std::unordered_map<TextureHandle, std::pair<int, int>> sizes_;
  bool resized_ = false;
};

// Rectangles (at most a few, apart from each other) holding every pixel that
// differs between `shown` and `next` (next's texture updates in `updated`);
// none when the two are the same picture. A change of size or background is
// the whole output. A ball flying at the top and a score counting at the
// bottom are two small rectangles, not the screen between them.
std::vector<PixelRect> DifferingAreas(const RecordedFrame& shown, const RecordedFrame& next,
                                      const std::unordered_set<TextureHandle>& updated);

// Draws the frame's commands that touch `area`, clipped to it, over its
// background colour there.
void Replay(const RecordedFrame& frame, RenderDevice& device, PixelRect area);

}  // namespace engine
