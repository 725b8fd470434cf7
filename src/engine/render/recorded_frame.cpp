#include "engine/render/recorded_frame.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace engine {
namespace {

// The vertices' pixels, one pixel wider on every side for filtering and the
// rasteriser's rounding, limited to the clip.
PixelRect BoundsOf(std::span<const Vertex> vertices, const std::optional<PixelRect>& clip) {
  if (vertices.empty()) return {};
  float x0 = vertices[0].position.x, x1 = x0, y0 = vertices[0].position.y, y1 = y0;
  for (const Vertex& v : vertices) {
    x0 = std::min(x0, v.position.x), x1 = std::max(x1, v.position.x);
    y0 = std::min(y0, v.position.y), y1 = std::max(y1, v.position.y);
  }
  int left = int(std::floor(x0)) - 1, top = int(std::floor(y0)) - 1;
  PixelRect r{left, top, int(std::ceil(x1)) + 1 - left, int(std::ceil(y1)) + 1 - top};
  return clip ? Intersection(r, *clip) : r;
}

bool SameCommand(const RecordedFrame& a, const RecordedFrame::Command& ca, const RecordedFrame& b,
                 const RecordedFrame::Command& cb, const std::unordered_set<TextureHandle>& updated) {
  if (ca.texture != cb.texture || ca.clip != cb.clip || ca.vertexCount != cb.vertexCount ||
      ca.indexCount != cb.indexCount || updated.count(cb.texture))
    return false;
  return std::memcmp(&a.vertices[size_t(ca.firstVertex)], &b.vertices[size_t(cb.firstVertex)],
                     sizeof(Vertex) * size_t(ca.vertexCount)) == 0 &&
         std::memcmp(&a.indices[size_t(ca.firstIndex)], &b.indices[size_t(cb.firstIndex)],
                     sizeof(int) * size_t(ca.indexCount)) == 0;
}

}  // namespace

void RecordedFrame::Reset(int w, int h) {
  width = w, height = h;
  clearColor = Color::Black();
  commands.clear();
  vertices.clear();
  indices.clear();
}

void FrameRecorder::Begin() {
  Restart();
  updated_.clear();
}

void FrameRecorder::Restart() {
  frame_.Reset(device_.width(), device_.height());
  clip_.reset();
  resizedAfterUse_ = false;
}

TextureHandle FrameRecorder::CreateTexture(const Bitmap& image, bool smooth) {
  TextureHandle handle = device_.CreateTexture(image, smooth);
  updated_.insert(handle);
  sizes_[handle] = {image.width(), image.height()};
  return handle;
}

void FrameRecorder::UpdateTexture(TextureHandle texture, const Bitmap& image) {
  device_.UpdateTexture(texture, image);
  updated_.insert(texture);
  std::pair<int, int> size{image.width(), image.height()};
  auto known = sizes_.find(texture);
  if (known != sizes_.end() && known->second != size) {
    resizedAfterUse_ = resizedAfterUse_ || std::any_of(frame_.commands.begin(), frame_.commands.end(),
                                                       [&](const RecordedFrame::Command& c) { return c.texture == texture; });
  }
  sizes_[texture] = size;
}

void FrameRecorder::DestroyTexture(TextureHandle texture) {
  device_.DestroyTexture(texture);
  sizes_.erase(texture);
}

// Only the colour counts: the renderer clears once, before anything is drawn.
void FrameRecorder::Clear(Color color) { frame_.clearColor = color; }

void FrameRecorder::DrawTriangles(TextureHandle texture, std::span<const Vertex> vertices,
                                  std::span<const int> indices) {
  if (vertices.empty() || indices.empty()) return;
  RecordedFrame::Command c{.texture = texture,
                           .firstVertex = int(frame_.vertices.size()),
                           .vertexCount = int(vertices.size()),
                           .firstIndex = int(frame_.indices.size()),
                           .indexCount = int(indices.size()),
                           .clip = clip_,
                           .bounds = BoundsOf(vertices, clip_)};
  if (IsEmpty(c.bounds)) return;
  frame_.vertices.insert(frame_.vertices.end(), vertices.begin(), vertices.end());
  frame_.indices.insert(frame_.indices.end(), indices.begin(), indices.end());
  frame_.commands.push_back(c);
}

std::optional<PixelRect> DifferingArea(const RecordedFrame& shown, const RecordedFrame& next,
                                       const std::unordered_set<TextureHandle>& updated) {
  const PixelRect whole{0, 0, next.width, next.height};
  if (shown.width != next.width || shown.height != next.height || !(shown.clearColor == next.clearColor))
    return whole;
  const auto& a = shown.commands;
  const auto& b = next.commands;
  PixelRect area;
  auto add = [&](const RecordedFrame::Command& c) { area = Union(area, c.bounds); };
  if (a.size() == b.size()) {
    // The same commands, some moved or changed: only those pairs differ.
    for (size_t i = 0; i < a.size(); ++i)
      if (!SameCommand(shown, a[i], next, b[i], updated)) add(a[i]), add(b[i]);
  } else {
    // Commands came or went: everything between the common start and end.
    size_t prefix = 0;
    while (prefix < a.size() && prefix < b.size() && SameCommand(shown, a[prefix], next, b[prefix], updated)) ++prefix;
    size_t suffix = 0;
    while (suffix < a.size() - prefix && suffix < b.size() - prefix &&
           SameCommand(shown, a[a.size() - 1 - suffix], next, b[b.size() - 1 - suffix], updated))
      ++suffix;
    for (size_t i = prefix; i < a.size() - suffix; ++i) add(a[i]);
    for (size_t i = prefix; i < b.size() - suffix; ++i) add(b[i]);
  }
  area = Intersection(area, whole);
  if (IsEmpty(area)) return std::nullopt;
  return area;
}

void Replay(const RecordedFrame& frame, RenderDevice& device, PixelRect area) {
  device.SetClip(area);
  device.Clear(frame.clearColor);
  for (const RecordedFrame::Command& c : frame.commands) {
    PixelRect clip = Intersection(c.bounds, area);
    if (IsEmpty(clip)) continue;
    device.SetClip(c.clip ? Intersection(*c.clip, area) : area);
    device.DrawTriangles(c.texture,
                         std::span(frame.vertices).subspan(size_t(c.firstVertex), size_t(c.vertexCount)),
                         std::span(frame.indices).subspan(size_t(c.firstIndex), size_t(c.indexCount)));
  }
  device.SetClip(std::nullopt);
}

}  // namespace engine
