/*
 * Lays the ball pictures out on one contact sheet, so they can be judged at the size a player
 * sees. SheetRows describes the sheet as data: captioned rows of cells, each cell a stack of
 * picture names. DrawLookSheet sizes the bitmap from those rows, looks each name up in the
 * caller's map and has DrawScaled shrink the picture into place. Captions and pictures both reach
 * the sheet through BlendOver, so the order of drawing decides what lies on top.
 */
#include "look_sheet.h"

#include <algorithm>
#include <cstdio>
#include <utility>
#include <vector>

#include "engine/platform/fonts.h"

namespace ballart {

namespace {

using engine::Bitmap;
using engine::Color;
using engine::Rgba8;

constexpr int kCell = 48;       // one ball at phone size
constexpr int kPitch = 56;      // cell plus gap
constexpr int kCaption = 300;   // caption column width
// Sets the sheet's width, so it must be at least the length of the longest row; the states row has
// 13 cells.
constexpr int kColumns = 14;
constexpr int kFontSize = 17;
const Rgba8 kBackdrop = {22, 28, 66, 255};

// One layer of a cell: a picture drawn at `scale` of the cell, its centre
// moved by `offset` cells.
struct Layer {
  // Must match a key of the map given to DrawLookSheet exactly.
  std::string name;
  float scale = 1;
  float offsetX = 0, offsetY = 0;
};
using Cell = std::vector<Layer>;

struct Row {
  std::string caption;
  // Layers within a cell run from back to front.
  std::vector<Cell> cells;
};

// Source-over for colours not premultiplied by alpha: the weighted sum is divided by the combined
// alpha, and the early return avoids dividing by zero when both are transparent.
void BlendOver(Bitmap& dst, int x, int y, Color src) {
  Color d = dst.At(x, y).ToColor();
  float a = src.a + d.a * (1 - src.a);
  if (a <= 0) return;
  dst.Set(x, y, Rgba8::From({(src.r * src.a + d.r * d.a * (1 - src.a)) / a, (src.g * src.a + d.g * d.a * (1 - src.a)) / a,
                             (src.b * src.a + d.b * d.a * (1 - src.a)) / a, a}));
}

// Box-filtered down-scaling with 4 × 4 samples a pixel, as a renderer's
// filtering would show a large sprite small.
void DrawScaled(Bitmap& dst, const Bitmap& src, float centreX, float centreY, float size) {
  const float left = centreX - size / 2, top = centreY - size / 2;
  // The extra pixel covers a fractional right or bottom edge. With left 304 and size 48, x runs to
  // 352, whose samples all fall outside and add nothing.
  for (int y = static_cast<int>(top); y < static_cast<int>(top + size) + 1; ++y)
    for (int x = static_cast<int>(left); x < static_cast<int>(left + size) + 1; ++x) {
      float r = 0, g = 0, b = 0, a = 0;
      for (int sy = 0; sy < 4; ++sy)
        for (int sx = 0; sx < 4; ++sx) {
          float u = (x + (sx + 0.5f) / 4 - left) / size, v = (y + (sy + 0.5f) / 4 - top) / size;
          if (u < 0 || u >= 1 || v < 0 || v >= 1) continue;
          Color c = src.At(static_cast<int>(u * src.width()), static_cast<int>(v * src.height())).ToColor();
          // Weighting by alpha keeps the hidden colour of transparent pixels from tinting the
          // edges.
          r += c.r * c.a, g += c.g * c.a, b += c.b * c.a, a += c.a;
        }
      // Colour is divided by the summed alpha, but alpha by all 16 samples, so samples outside the
      // picture count as transparent. Eight opaque samples give full colour at alpha 0.5.
      if (a > 0) BlendOver(dst, x, y, {r / a, g / a, b / a, a / 16});
    }
}

// Centres the text's ascent on y, starting at x. Each byte is drawn as one character, so captions
// should stay ASCII. Without fonts the sheet simply has no captions.
void DrawText(Bitmap& dst, const std::string& text, int x, int y) {
  if (!engine::Fonts::Available()) return;
  const engine::FontMetrics metrics = engine::Fonts::Metrics(kFontSize);
  // Kept as a float so fractional advances add up instead of being lost at each glyph.
  float pen = static_cast<float>(x);
  for (unsigned char ch : text) {
    engine::GlyphBitmap glyph = engine::Fonts::RenderGlyph(ch, kFontSize);
    for (int gy = 0; gy < glyph.height; ++gy)
      for (int gx = 0; gx < glyph.width; ++gx)
        if (uint8_t c = glyph.coverage[gy * glyph.width + gx])
          BlendOver(dst, static_cast<int>(pen) + glyph.offsetX + gx, y - metrics.ascent / 2 + glyph.offsetY + gy,
                    {0.9f, 0.92f, 1, c / 255.f});
    pen += glyph.advance;
  }
}

// Pads to two digits, so 1 becomes "01", as the sprite names need.
std::string Two(const char* prefix, int k) {
  char name[40];
  std::snprintf(name, sizeof name, "%s%02d", prefix, k);
  return name;
}

std::vector<Row> SheetRows() {
  std::vector<Row> rows;
  auto perColour = [&](std::string caption, auto cellOf) {
    Row row{std::move(caption), {}};
    for (int k = 1; k <= 6; ++k) row.cells.push_back(cellOf(k));
    rows.push_back(std::move(row));
  };
  perColour("ordinary colours", [](int k) { return Cell{{Two("Board/ball_", k)}}; });
  perColour("colour-blind marks", [](int k) { return Cell{{Two("Board/ball_", k)}, {Two("Board/mark_", k)}}; });
  // k % 6 + 1 picks the next colour and wraps: 1 pairs with 2, and 6 with 1.
  perColour("half colours", [](int k) { return Cell{{Two("Board/ball_", k)}, {Two("Board/ball_", k % 6 + 1) + "_half"}}; });
  perColour("dye ball, per launcher colour", [](int k) { return Cell{{Two("Board/dye_", k)}}; });
  perColour("NEXT, previewing a colour", [](int k) {
    // The badge is about 0.43 of the cell, roughly 21 pixels, and the ball on it about 17, which
    // leaves a rim showing.
    return Cell{{Two("Board/ball_", k)}, {"Board/state_next", 0.33f * 1.3f}, {Two("Board/ball_", k % 6 + 1), 0.33f * 1.1f}};
  });
  Row kinds{"special kinds 9-16", {}};
  for (int k = 9; k <= 16; ++k) kinds.cells.push_back({{Two("Board/ball_", k)}});
  rows.push_back(std::move(kinds));
  Row states{"states (on a red ball)", {}};
  for (const char* state : {"radar", "num", "rocket", "lock1", "lock2", "water", "frozen", "cobweb", "shield1", "shield2",
                            "fly", "mouth_open", "mouth_closed"})
    states.cells.push_back({{"Board/ball_01"}, {std::string("Board/state_") + state}});
  rows.push_back(std::move(states));
  return rows;
}

}  // namespace

Bitmap DrawLookSheet(const std::map<std::string, Bitmap>& pictures) {
  const std::vector<Row> rows = SheetRows();
  Bitmap sheet(kCaption + kColumns * kPitch + 8, static_cast<int>(rows.size()) * kPitch + 8, kBackdrop);
  for (size_t r = 0; r < rows.size(); ++r) {
    const float centreY = 4 + r * kPitch + kPitch / 2.f;
    DrawText(sheet, rows[r].caption, 10, static_cast<int>(centreY));
    for (size_t c = 0; c < rows[r].cells.size(); ++c) {
      const float centreX = kCaption + c * kPitch + kPitch / 2.f;
      for (const Layer& layer : rows[r].cells[c]) {
        auto picture = pictures.find(layer.name);
        // A missing picture leaves out just its own layer; the rest of the cell is still drawn and
        // later cells keep their columns.
        if (picture == pictures.end()) continue;
        DrawScaled(sheet, picture->second, centreX + layer.offsetX * kCell, centreY + layer.offsetY * kCell,
                   kCell * layer.scale);
      }
    }
  }
  return sheet;
}

}  // namespace ballart
