#include "engine/render/software_blit.h"

#include <algorithm>
#include <cstring>

namespace engine {
namespace {

constexpr uint32_t kEvenChannels = 0x00ff00ff;

// The blends work on two channels at once, 0 and 2, then 1 and 3, each in
// a 16-bit lane of a 32-bit word; the alpha channel's own source value is
// taken as 255, so that a' = a + a_dst · (255 − a) / 255 in both blends.
inline uint32_t EvenLanes(uint32_t p) { return p & kEvenChannels; }
inline uint32_t OddLanes(uint32_t p) { return (p >> 8) & kEvenChannels; }
inline uint32_t OddLanesOpaque(uint32_t p) { return ((p >> 8) & 0xff) | 0x00ff0000; }
inline uint32_t Join(uint32_t even, uint32_t odd) { return even | odd << 8; }

// Each lane (at most 255 · 255) times a / 256, rounded down.
inline uint32_t Scale256(uint32_t lanes, uint32_t a) { return (lanes * a >> 8) & kEvenChannels; }

// A picture's pixel over the output, as SDL blends one: each term rounded
// down on its own, c' = c · a / 256 + c_dst · (255 − a) / 256.
inline uint32_t PictureOver(uint32_t s, uint32_t d) {
  const uint32_t a = s >> 24, inverse = 255 - a;
  return Join(Scale256(EvenLanes(s), a) + Scale256(EvenLanes(d), inverse),
              Scale256(OddLanesOpaque(s), a) + Scale256(OddLanes(d), inverse));
}

// Each lane (at most 255 · 255) divided by 255, rounded down:
// (x + 1 + (x >> 8)) >> 8 is exact over that range.
inline uint32_t DivideBy255(uint32_t lanes) {
  return ((lanes + 0x00010001 + ((lanes >> 8) & kEvenChannels)) >> 8) & kEvenChannels;
}

// One colour over the output, as SDL blends a colour-modulated copy: the
// colour premultiplied once (c · a / 255), then c' = c + c_dst · (255 − a) / 255.
struct Premultiplied {
  uint32_t even, odd, inverse;
};
inline Premultiplied Premultiply(uint32_t s) {
  const uint32_t a = s >> 24;
  return {DivideBy255(EvenLanes(s) * a), DivideBy255(OddLanesOpaque(s) * a), 255 - a};
}
inline uint32_t SolidOver(const Premultiplied& s, uint32_t d) {
  return Join(s.even + DivideBy255(EvenLanes(d) * s.inverse), s.odd + DivideBy255(OddLanes(d) * s.inverse));
}

// One channel (at most 255 · 255) divided by 255, rounded down.
inline uint32_t DivideOneBy255(uint32_t x) { return (x + 1 + (x >> 8)) >> 8; }

// A pixel's channels times the tint's, as SDL's colour and alpha modulation.
struct TintChannels {
  uint32_t c0, c1, c2, a;
};
inline TintChannels ChannelsOf(uint32_t tint) { return {tint & 0xff, tint >> 8 & 0xff, tint >> 16 & 0xff, tint >> 24}; }
inline uint32_t Tinted(uint32_t p, const TintChannels& t) {
  return DivideOneBy255((p & 0xff) * t.c0) | DivideOneBy255((p >> 8 & 0xff) * t.c1) << 8 |
         DivideOneBy255((p >> 16 & 0xff) * t.c2) << 16 | DivideOneBy255((p >> 24) * t.a) << 24;
}

// The hot loops, in a form the compiler vectorises: built a second time for
// processors with 256-bit integer vectors, picked when the program loads.
#if defined(__x86_64__) && defined(__GNUC__) && !defined(__clang__) && !defined(__SANITIZE_ADDRESS__)
#define HEXPOP_VECTOR_CLONES __attribute__((target_clones("avx2", "default")))
#else
#define HEXPOP_VECTOR_CLONES
#endif

HEXPOP_VECTOR_CLONES void BlendRow(uint32_t* to, const uint32_t* from, int count) {
  for (int i = 0; i < count; ++i) to[i] = PictureOver(from[i], to[i]);
}

// A tinted pixel that came out clear leaves the output alone, as SDL's blend does.
HEXPOP_VECTOR_CLONES void BlendTintedRow(uint32_t* to, const uint32_t* from, TintChannels tint, int count) {
  for (int i = 0; i < count; ++i) {
    const uint32_t s = Tinted(from[i], tint);
    to[i] = (s >> 24) ? PictureOver(s, to[i]) : to[i];
  }
}

HEXPOP_VECTOR_CLONES void CopyTintedRow(uint32_t* to, const uint32_t* from, TintChannels tint, int count) {
  for (int i = 0; i < count; ++i) to[i] = Tinted(from[i], tint);
}

HEXPOP_VECTOR_CLONES void BlendSolidRow(uint32_t* to, Premultiplied s, int count) {
  for (int i = 0; i < count; ++i) to[i] = SolidOver(s, to[i]);
}

}  // namespace

OpacityRuns::OpacityRuns(int width, int height) {
  if (width <= 0 || width > kMostRunWidth || height <= 0) return;
  width_ = width;
  rows_.resize(size_t(height));
}

OpacityRuns::OpacityRuns(const uint32_t* pixels, int width, int height, int stride) : OpacityRuns(width, height) {
  for (int y = 0; y < this->height(); ++y) Row(y, pixels, stride);
}

std::span<const OpacityRuns::Run> OpacityRuns::Row(int y, const uint32_t* pixels, int stride) {
  RowRuns& found = rows_[size_t(y)];
  if (found.count < 0) {
    found.first = uint32_t(runs_.size());
    const uint32_t* row = pixels + size_t(y) * size_t(stride);
    for (int x = 0; x < width_;) {
      const uint32_t a = row[x] >> 24;
      if (a == 0) {
        ++x;
        continue;
      }
      const bool opaque = a == 255;
      int end = x + 1;
      while (end < width_ && (row[end] >> 24) != 0 && ((row[end] >> 24) == 255) == opaque) ++end;
      runs_.push_back({uint16_t(x), uint16_t(end - x), opaque});
      x = end;
    }
    found.count = int32_t(runs_.size() - found.first);
  }
  return std::span(runs_).subspan(found.first, size_t(found.count));
}

void DrawPicture(const PixelView& to, const PixelRect& clip, int x, int y, const uint32_t* pixels, int stride,
                 OpacityRuns& runs, const PixelRect& from, uint32_t tint) {
  const TintChannels channels = ChannelsOf(tint);
  if (channels.a == 0) return;
  const bool tinted = tint != kNoTint;
  // Under a translucent tint the opaque runs blend too.
  const bool opaqueStaysOpaque = channels.a == 255;
  const PixelRect area = Intersection(Intersection(clip, {0, 0, to.width, to.height}), {x, y, from.width, from.height});
  if (IsEmpty(area)) return;
  // The columns of the picture that land inside the area.
  const int first = from.x + area.x - x, last = first + area.width;
  for (int row = area.y; row < area.y + area.height; ++row) {
    const int sy = from.y + row - y;
    const uint32_t* source = pixels + size_t(sy) * size_t(stride);
    // Source column c lands on column c + shift of the row.
    uint32_t* target = to.pixels + size_t(row) * size_t(to.stride);
    const int shift = x - from.x;
    for (const OpacityRuns::Run& run : runs.Row(sy, pixels, stride)) {
      const int begin = std::max(int(run.x), first), end = std::min(int(run.x) + int(run.length), last);
      if (end <= begin) continue;
      uint32_t* out = target + (begin + shift);
      const uint32_t* in = source + begin;
      const int count = end - begin;
      if (!tinted)
        run.opaque ? void(std::memcpy(out, in, size_t(count) * sizeof(uint32_t))) : BlendRow(out, in, count);
      else if (run.opaque && opaqueStaysOpaque)
        CopyTintedRow(out, in, channels, count);
      else
        BlendTintedRow(out, in, channels, count);
    }
  }
}

void FillRect(const PixelView& to, const PixelRect& rect, uint32_t pixel) {
  const PixelRect area = Intersection(rect, {0, 0, to.width, to.height});
  for (int row = area.y; row < area.y + area.height; ++row)
    std::fill_n(to.pixels + size_t(row) * size_t(to.stride) + area.x, area.width, pixel);
}

void DrawSolid(const PixelView& to, const PixelRect& rect, uint32_t pixel) {
  const uint32_t a = pixel >> 24;
  if (a == 255) return FillRect(to, rect, pixel);
  const PixelRect area = Intersection(rect, {0, 0, to.width, to.height});
  if (a == 0) return;
  for (int row = area.y; row < area.y + area.height; ++row)
    BlendSolidRow(to.pixels + size_t(row) * size_t(to.stride) + area.x, Premultiply(pixel), area.width);
}

uint32_t Modulate(uint32_t pixel, uint32_t tint) { return Tinted(pixel, ChannelsOf(tint)); }

// SDL's nearest-texel stretch: a 16.16 step of source / destination size,
// starting half a step in.
void Scale(const uint32_t* pixels, int stride, const PixelRect& from, int dstWidth, int dstHeight,
           const PixelRect& shown, std::span<uint32_t> out) {
  const uint32_t stepX = (uint32_t(from.width) << 16) / uint32_t(dstWidth);
  const uint32_t stepY = (uint32_t(from.height) << 16) / uint32_t(dstHeight);
  std::vector<int> columns(size_t(shown.width));
  for (int i = 0; i < shown.width; ++i)
    columns[size_t(i)] = from.x + int((stepX / 2 + uint32_t(shown.x + i) * stepX) >> 16);
  for (int j = 0; j < shown.height; ++j) {
    const int sy = from.y + int((stepY / 2 + uint32_t(shown.y + j) * stepY) >> 16);
    const uint32_t* source = pixels + size_t(sy) * size_t(stride);
    uint32_t* target = out.data() + size_t(j) * size_t(shown.width);
    for (int i = 0; i < shown.width; ++i) target[i] = source[columns[size_t(i)]];
  }
}

}  // namespace engine
