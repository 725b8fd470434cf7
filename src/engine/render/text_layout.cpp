/*
 * Turns text into positioned glyphs in two passes. The first measures characters by their atlas
 * advances and cuts the text into index ranges; the second walks those ranges with a pen and
 * places each glyph relative to the anchor. Both passes ask the shared glyph atlas, which may
 * change while they run, so the cache compares the atlas generation as well as the text and style.
 */
#include "engine/render/text_layout.h"

#include <algorithm>

#include "engine/platform/fonts.h"
#include "engine/render/utf8.h"

namespace engine {
namespace {

// Scripts written without spaces may break between any two characters.
bool BreaksAnywhere(char32_t c) {
  return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7AF) || (c >= 0xF900 && c <= 0xFAFF) ||
         (c >= 0xFF00 && c <= 0xFFEF);
}

struct Line {
  size_t begin = 0, end = 0;  // into the decoded text, end exclusive
  float width = 0;
};

// Cuts the text at newlines, then wraps each paragraph greedily. It holds references to the text
// and style, so both must outlive it, and Break is meant for one call, since lines_ is not
// cleared.
class LineBreaker {
 public:
  LineBreaker(const std::u32string& text, const TextStyle& style) : text_(text), style_(style) {}

  std::vector<Line> Break() {
    size_t start = 0;
    // Runs one step past the end to close the last paragraph, so "a\n" gives two lines, the second
    // empty.
    for (size_t i = 0; i <= text_.size(); ++i)
      if (i == text_.size() || text_[i] == U'\n') {
        BreakParagraph(start, i);
        start = i + 1;
      }
    return lines_;
  }

  float Advance(char32_t c) { return GlyphAtlas::Get().Glyph(c, style_.pixelSize).advance; }

 private:
  void BreakParagraph(size_t begin, size_t end) {
    Line line{begin, begin, 0};
    size_t lastBreak = size_t(-1);  // index just after the last break chance in the line
    float widthAtBreak = 0;
    for (size_t i = begin; i < end; ++i) {
      char32_t c = text_[i];
      float a = Advance(c);
      // A line takes at least one character however narrow the wrap width, which keeps the loop
      // advancing. Spaces may hang over the edge; Trimmed removes them.
      bool overflow = style_.wrapWidth > 0 && line.width + a > style_.wrapWidth && i > line.begin && c != U' ';
      if (overflow) {
        if (lastBreak != size_t(-1) && lastBreak > line.begin) {
          line.end = lastBreak;
          line.width = widthAtBreak;
          // Goes back to the break so the characters after it are measured again on the new line.
          // With advances of 10 and a wrap width of 50, "aaa bbb" overflows at the second b; the
          // line ends after the space, is trimmed to width 30, and "bbb" starts the next.
          i = lastBreak;
        } else {
          line.end = i;
        }
        lines_.push_back(Trimmed(line));
        line = {i, i, 0};
        lastBreak = size_t(-1);
        if (text_[i] == U' ') continue;  // the space that broke the line is not drawn
        c = text_[i];
        a = Advance(c);
      }
      line.width += a;
      line.end = i + 1;
      if (c == U' ' || BreaksAnywhere(c)) {
        lastBreak = i + 1;
        widthAtBreak = line.width;
      }
    }
    line.end = end;
    // An empty paragraph also adds a line, so blank lines keep their height and the result is
    // never empty.
    lines_.push_back(Trimmed(line));
  }

  // Trailing spaces neither count for alignment nor show.
  Line Trimmed(Line l) {
    while (l.end > l.begin && text_[l.end - 1] == U' ') {
      l.width -= Advance(U' ');
      --l.end;
    }
    return l;
  }

  const std::u32string& text_;
  const TextStyle& style_;
  std::vector<Line> lines_;
};

}  // namespace

Vec2 AnchorFractions(TextAnchor anchor) {
  // Relies on the enumerators running in rows of three: LowerCenter is 7, giving column 1 and row
  // 2, so (0.5, 1).
  int i = int(anchor);
  return {float(i % 3) * 0.5f, float(i / 3) * 0.5f};
}

TextLayout LayoutText(std::string_view utf8, const TextStyle& style) {
  TextLayout out;
  if (utf8.empty() || !Fonts::Available()) return out;
  std::u32string text = DecodeUtf8(utf8);
  LineBreaker breaker(text, style);
  std::vector<Line> lines = breaker.Break();
  FontMetrics m = Fonts::Metrics(style.pixelSize);
  float lineHeight = float(m.lineHeight) * style.lineSpacing;
  out.lineCount = int(lines.size());
  // Spacing counts between lines only: three lines of height 20 at spacing 1.5 make 2 × 30 + 20 =
  // 80.
  out.height = lineHeight * float(lines.size() - 1) + float(m.lineHeight);
  for (const Line& l : lines) out.width = std::max(out.width, l.width);
  Vec2 f = AnchorFractions(style.anchor);
  float top = -f.y * out.height;
  for (size_t n = 0; n < lines.size(); ++n) {
    const Line& l = lines[n];
    // Each line starts from its own width, so short lines are centred or right-aligned
    // individually.
    float pen = -f.x * l.width;
    float y = top + float(n) * lineHeight;
    for (size_t i = l.begin; i < l.end; ++i) {
      AtlasGlyph g = GlyphAtlas::Get().Glyph(text[i], style.pixelSize);
      // A glyph without pixels, such as a space, is not placed but still moves the pen.
      if (g.width > 0) out.glyphs.push_back({g, pen + float(g.offsetX), y + float(g.offsetY)});
      pen += g.advance;
    }
  }
  return out;
}

const TextLayout& TextLayoutCache::Get(std::string_view utf8, const TextStyle& style) {
  const uint64_t generation = GlyphAtlas::Get().generation();
  if (made_ && generation == atlasGeneration_ && style == style_ && utf8 == text_) return layout_;
  layout_ = LayoutText(utf8, style);
  // Kept with the generation from before: where laying out grew the atlas,
  // the glyphs placed first are already stale and the next use lays out again.
  atlasGeneration_ = generation;
  text_.assign(utf8);
  style_ = style;
  made_ = true;
  return layout_;
}

}  // namespace engine
