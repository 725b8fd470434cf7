#pragma once
// Lays out UTF-8 text in lines for the world text mesh and the UI text:
// line breaks at "\n", optional wrapping at a width (at spaces; a word
// longer than the line, and CJK text, breaks between characters), and
// alignment of each line and of the block against an anchor point.
// Units are output pixels, y down from the anchor point.
#include <cstdint>
#include <string>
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
  bool operator==(const TextStyle&) const = default;
};

TextLayout LayoutText(std::string_view utf8, const TextStyle& style);

// A text's last layout, kept while its string, its style and the glyph
// atlas's placement of glyphs stay the same: a text that does not change is
// not laid out again, nor are its glyphs looked up, in every frame.
class TextLayoutCache {
 public:
  const TextLayout& Get(std::string_view utf8, const TextStyle& style);

 private:
  bool made_ = false;
  std::string text_;
  TextStyle style_;
  uint64_t atlasGeneration_ = 0;
  TextLayout layout_;
};

// The anchor's fractions: 0, 0.5 or 1 across (left to right) and down (top to bottom).
Vec2 AnchorFractions(TextAnchor anchor);

}  // namespace engine
