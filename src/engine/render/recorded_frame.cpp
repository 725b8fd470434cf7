#include "engine/render/recorded_frame.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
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
  resized_ = false;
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
  if (known != sizes_.end() && known->second != size) resized_ = true;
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

namespace {

// Rectangles closer than this (in added pixels) are drawn as one: a clip and
// a clear per rectangle, and every command walked again, cost more.
constexpr int kMergeSlackPixels = 48 * 48;
constexpr size_t kMostAreas = 8;
// How far ahead a command that came or went is looked for.
constexpr size_t kLookahead = 32;

int64_t AreaOf(const PixelRect& r) { return IsEmpty(r) ? 0 : int64_t(r.width) * r.height; }
// The pixels that drawing `a` and `b` as one rectangle adds to drawing both.
int64_t MergeCost(const PixelRect& a, const PixelRect& b) {
  return AreaOf(Union(a, b)) - AreaOf(a) - AreaOf(b) + AreaOf(Intersection(a, b));
}

// Collects differing rectangles, merging those that overlap or nearly touch,
// and keeping at most kMostAreas (the cheapest pairs merged first).
class AreaSet {
 public:
  explicit AreaSet(const PixelRect& whole) : whole_(whole) {}
  void Add(const PixelRect& bounds) {
    PixelRect r = Intersection(bounds, whole_);
    if (IsEmpty(r)) return;
    areas_.push_back(r);
    MergeCheapPairs();
    while (areas_.size() > kMostAreas) MergeCheapestPair();
  }
  std::vector<PixelRect> Take() { return std::move(areas_); }

 private:
  void MergeCheapPairs() {
    for (bool merged = true; merged;) {
      merged = false;
      for (size_t i = 0; i < areas_.size() && !merged; ++i)
        for (size_t j = i + 1; j < areas_.size() && !merged; ++j)
          if (MergeCost(areas_[i], areas_[j]) <= kMergeSlackPixels) Merge(i, j), merged = true;
    }
  }
  void MergeCheapestPair() {
    size_t bi = 0, bj = 1;
    int64_t best = INT64_MAX;
    for (size_t i = 0; i < areas_.size(); ++i)
      for (size_t j = i + 1; j < areas_.size(); ++j)
        if (int64_t c = MergeCost(areas_[i], areas_[j]); c < best) best = c, bi = i, bj = j;
    Merge(bi, bj);
    MergeCheapPairs();
  }
  void Merge(size_t i, size_t j) {
    areas_[i] = Union(areas_[i], areas_[j]);
    areas_.erase(areas_.begin() + std::ptrdiff_t(j));
  }

  PixelRect whole_;
  std::vector<PixelRect> areas_;
};

// Walks two lists, pairing the items both share in order. An item that went
// or came is looked for a little ahead; one that matches nothing there is
// taken as changed in place (it stands between the same shared items in
// both lists).
template <typename Same, typename Went, typename Came, typename Changed>
void Align(size_t na, size_t nb, Same same, Went went, Came came, Changed changed) {
  size_t i = 0, j = 0;
  while (i < na && j < nb) {
    if (same(i, j)) {
      ++i, ++j;
      continue;
    }
    size_t skipA = 0, skipB = 0;
    for (size_t d = 1; d <= kLookahead && !skipA && !skipB; ++d) {
      if (i + d < na && same(i + d, j))
        skipA = d;
      else if (j + d < nb && same(i, j + d))
        skipB = d;
    }
    if (!skipA && !skipB) {
      changed(i++, j++);
      continue;
    }
    for (size_t end = i + skipA; i < end; ++i) went(i);
    for (size_t end = j + skipB; j < end; ++j) came(j);
  }
  for (; i < na; ++i) went(i);
  for (; j < nb; ++j) came(j);
}

// Whether the command draws quads the way DrawBatch gives them: four
// vertices and the triangles (0 1 2, 0 2 3) each.
bool IsQuadList(const RecordedFrame& f, const RecordedFrame::Command& c) {
  if (c.vertexCount % 4 != 0 || c.indexCount != c.vertexCount / 4 * 6) return false;
  const int* indices = &f.indices[size_t(c.firstIndex)];
  for (int q = 0; q < c.vertexCount / 4; ++q)
    for (int k = 0; k < 6; ++k)
      if (indices[q * 6 + k] != q * 4 + std::array{0, 1, 2, 0, 2, 3}[size_t(k)]) return false;
  return true;
}

// Two commands of one texture and clip, both quad lists: only the quads that
// moved, changed, came or went differ (the others are drawn in the same order
// over the same pixels).
void AddDifferingQuads(const RecordedFrame& fa, const RecordedFrame::Command& a, const RecordedFrame& fb,
                       const RecordedFrame::Command& b, AreaSet& areas) {
  auto quad = [](const RecordedFrame& f, const RecordedFrame::Command& c, size_t q) {
    return std::span(f.vertices).subspan(size_t(c.firstVertex) + q * 4, 4);
  };
  auto wentQuad = [&](size_t i) { areas.Add(BoundsOf(quad(fa, a, i), a.clip)); };
  auto cameQuad = [&](size_t j) { areas.Add(BoundsOf(quad(fb, b, j), b.clip)); };
  Align(
      size_t(a.vertexCount / 4), size_t(b.vertexCount / 4),
      [&](size_t i, size_t j) {
        return std::memcmp(quad(fa, a, i).data(), quad(fb, b, j).data(), sizeof(Vertex) * 4) == 0;
      },
      wentQuad, cameQuad, [&](size_t i, size_t j) { wentQuad(i), cameQuad(j); });
}

}  // namespace

// The commands both frames share are found in order; a command changed in
// place that draws the same texture's quads is compared quad by quad (a
// batch holds a whole board of balls); every other command's bounds are
// drawn again. A pixel outside them is touched in both frames by the same
// shared commands in the same order over the same background, so it is
// unchanged.
std::vector<PixelRect> DifferingAreas(const RecordedFrame& shown, const RecordedFrame& next,
                                      const std::unordered_set<TextureHandle>& updated) {
  const PixelRect whole{0, 0, next.width, next.height};
  if (shown.width != next.width || shown.height != next.height || !(shown.clearColor == next.clearColor))
    return {whole};
  const auto& a = shown.commands;
  const auto& b = next.commands;
  AreaSet areas(whole);
  auto went = [&](size_t i) { areas.Add(a[i].bounds); };
  auto came = [&](size_t j) { areas.Add(b[j].bounds); };
  Align(
      a.size(), b.size(), [&](size_t i, size_t j) { return SameCommand(shown, a[i], next, b[j], updated); }, went,
      came, [&](size_t i, size_t j) {
        const bool quads = a[i].texture == b[j].texture && a[i].clip == b[j].clip && !updated.count(b[j].texture) &&
                           IsQuadList(shown, a[i]) && IsQuadList(next, b[j]);
        if (quads) return AddDifferingQuads(shown, a[i], next, b[j], areas);
        went(i), came(j);
      });
  return areas.Take();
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
