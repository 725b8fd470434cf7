#pragma once
// Glyphs of the system fonts, rendered to coverage bitmaps. A fallback list
// serves each character from the first font that has it: DejaVu Sans first,
// then Noto Sans CJK (Chinese, Japanese, Korean) when it is installed. A
// character no font has is drawn from the first font (its "missing" box).
#include <string>
#include <vector>

namespace engine {

struct GlyphBitmap {
  int width = 0, height = 0;
  int offsetX = 0, offsetY = 0;  // from the pen position on the line's top edge
  float advance = 0;             // pen movement after the glyph
  std::vector<uint8_t> coverage;  // width × height, rows top to bottom
};

struct FontMetrics {
  int ascent = 0;      // baseline below the line's top edge
  int lineHeight = 0;  // distance between baselines
};

namespace Fonts {

// Whether any font of the list could be opened (logged once when none).
bool Available();
// `pixelSize` is the em size in pixels (clamped to 1..512).
FontMetrics Metrics(int pixelSize);
GlyphBitmap RenderGlyph(char32_t codepoint, int pixelSize);
// Replaces the fallback list (paths, tried in order); empties the caches.
void SetFallbackList(std::vector<std::string> paths);

}  // namespace Fonts
}  // namespace engine
