#pragma once
// Lays out UTF-8 text in lines for the world text mesh and the UI text:
// line breaks at "\n", optional wrapping at a width (at spaces; a word
// longer than the line, and CJK text, breaks between characters), and
// alignment of each line and of the block against an anchor point.
// Units are output pixels, y down from the anchor point.
#include <string_view>
#include <vector>

#include "engine/render/glyph_atlas.h"

namespace engine {

enum class TextAnchor { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };

struct PlacedGlyph {
  AtlasGlyph glyph;
  float x = 0, y = 0;  // top-left of the glyph's bitmap
};

struct TextLayout {
  std::vector<PlacedGlyph> glyphs;
  float width = 0, height = 0;  // of the whole block
  int lineCount = 0;
};

struct TextStyle {
  int pixelSize = 16;
  TextAnchor anchor = TextAnchor::UpperLeft;
  float wrapWidth = 0;  // 0: no wrapping
  float lineSpacing = 1;
};

TextLayout LayoutText(std::string_view utf8, const TextStyle& style);

// The anchor's fractions: 0, 0.5 or 1 across (left to right) and down (top to bottom).
Vec2 AnchorFractions(TextAnchor anchor);

}  // namespace engine
