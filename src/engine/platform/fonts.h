#pragma once
// Glyphs of the system fonts, rendered to coverage bitmaps.
//
// A table of faces says which languages need each one: DejaVu Sans every
// language, a Noto Sans CJK face (from its collection: Simplified or
// Traditional Chinese, Japanese, Korean) only its own. The faces the current
// language needs serve each character from the first of them that has it;
// only a character none of them has (a language's own name in a list of
// languages) opens another face of the table, the first that has it. A
// character no face has is drawn from the first face (its "missing" box).
// Faces are opened when a glyph first asks for them, each once whatever the
// sizes drawn, and a change of language closes the faces it no longer needs.
#include <cstdint>
#include <string>
#include <string_view>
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

struct FontFace {
  std::string path;
  int index = 0;  // the face in a collection file (.ttc)
  // The languages that need it (BCP 47 tags, see SetLanguage); empty: every language.
  std::vector<std::string> languages;
};

namespace Fonts {

// Whether any face could be opened (logged once when none).
bool Available();
// `pixelSize` is the em size in pixels (clamped to 1..512).
FontMetrics Metrics(int pixelSize);
GlyphBitmap RenderGlyph(char32_t codepoint, int pixelSize);

// The language of the texts, as a BCP 47 tag: "en", "ru", "zh-Hans",
// "zh-Hant", "ja", "ko", ... (an unknown one needs only the faces of every
// language). Closes the open faces the new language does not need.
void SetLanguage(std::string_view tag);
// Counts changes of the faces that serve characters (language, table): a
// glyph rendered before a change may come from another face now.
uint64_t generation();

// Replaces the table of faces (tests); closes every face.
void SetFaces(std::vector<FontFace> faces);
// The faces open now, as "path#index" (tests, memory figures).
std::vector<std::string> OpenFaces();

}  // namespace Fonts
}  // namespace engine
