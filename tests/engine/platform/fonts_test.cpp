// The fonts open only the faces the language of the texts needs: the CJK
// face for Chinese, not for English, and another language's face only for a
// character none of the language's own faces has.
#include "engine/platform/fonts.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace engine {
namespace {

const std::string kCjk = "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc";

// Restores the shipped table and no language after each test.
class FontsTest : public ::testing::Test {
 protected:
  void SetUp() override { Fonts::SetFaces(ShippedFaces()); }
  void TearDown() override {
    Fonts::SetLanguage("");
    Fonts::SetFaces(ShippedFaces());
  }
  static std::vector<FontFace> ShippedFaces() {
    return {{"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", 0, {}},
            {kCjk, 2, {"zh-Hans"}},
            {kCjk, 3, {"zh-Hant"}},
            {kCjk, 0, {"ja"}},
            {kCjk, 1, {"ko"}}};
  }
  static bool CjkFaceOpen(int index) {
    auto open = Fonts::OpenFaces();
    return std::find(open.begin(), open.end(), kCjk + "#" + std::to_string(index)) != open.end();
  }
  static bool AnyCjkFaceOpen() {
    auto open = Fonts::OpenFaces();
    return std::any_of(open.begin(), open.end(), [](const std::string& f) { return f.starts_with(kCjk); });
  }
  // A text in every size a screen shows it at.
  static void Draw(std::u32string_view text) {
    for (int size : {14, 24, 40, 96})
      for (char32_t c : text) Fonts::RenderGlyph(c, size);
  }
};

TEST_F(FontsTest, EnglishDrawsFromOneFaceWhateverTheSizesAndChineseOpensItsOwnFace) {
  Fonts::SetLanguage("en");
  Draw(U"Level 12 — Score: 1,234 Ünïcödé");
  EXPECT_EQ(Fonts::OpenFaces(), std::vector<std::string>{ShippedFaces()[0].path + "#0"})
      << "one Latin face, however many sizes";
  EXPECT_FALSE(AnyCjkFaceOpen());

  const uint64_t before = Fonts::generation();
  Fonts::SetLanguage("zh-Hans");
  EXPECT_NE(Fonts::generation(), before) << "the atlas learns that characters may come from another face";
  Draw(U"关卡 12");
  EXPECT_TRUE(CjkFaceOpen(2)) << "Simplified Chinese draws from the collection's Simplified Chinese face";
  EXPECT_GT(Fonts::RenderGlyph(U'关', 40).width, 0);
  EXPECT_GT(Fonts::RenderGlyph(U'1', 40).width, 0) << "digits still come from the Latin face";

  Fonts::SetLanguage("en");
  EXPECT_FALSE(AnyCjkFaceOpen()) << "switching back closes the face English does not need";
}

TEST_F(FontsTest, ACharacterOfAnotherLanguageOpensTheFirstFaceThatHasItUntilTheLanguageChanges) {
  Fonts::SetLanguage("ru");
  Draw(U"Русский");
  EXPECT_FALSE(AnyCjkFaceOpen());
  // The list of languages shows each by its own name.
  GlyphBitmap han = Fonts::RenderGlyph(U'中', 32);
  EXPECT_GT(han.width, 0) << "drawn, not a missing box from the Latin face";
  EXPECT_TRUE(CjkFaceOpen(2)) << "the first CJK face of the table";
  EXPECT_EQ(Fonts::OpenFaces().size(), 2u);
  // A character no face has asks one face of each file: drawn as the first
  // face's missing box, without opening the whole collection.
  Fonts::RenderGlyph(U'\U0010FFFD', 32);
  EXPECT_EQ(Fonts::OpenFaces().size(), 2u);
  Fonts::SetLanguage("de");
  EXPECT_FALSE(AnyCjkFaceOpen());
}

TEST_F(FontsTest, ALanguageWithARegionOrScriptNeedsTheFacesOfItsLanguage) {
  struct Row {
    const char* tag;
    int cjkIndex;  // -1: no CJK face
  } rows[] = {{"ja-JP", 0}, {"ko", 1}, {"zh-Hant-TW", 3}, {"zh-Hans", 2}, {"zh", -1}, {"jam", -1}, {"und", -1}};
  for (const Row& row : rows) {
    Fonts::SetLanguage(row.tag);
    // A character every face has: served by the language's first face.
    Fonts::RenderGlyph(U'A', 20);
    Fonts::Metrics(20);
    for (int index : {0, 1, 2, 3}) EXPECT_FALSE(CjkFaceOpen(index)) << row.tag << ": Latin text opens no CJK face";
    Fonts::RenderGlyph(U'語', 20);
    if (row.cjkIndex >= 0) EXPECT_TRUE(CjkFaceOpen(row.cjkIndex)) << row.tag;
    Fonts::SetLanguage("");
  }
}

TEST_F(FontsTest, WithoutAnyFaceNothingIsDrawnAndMetricsStillAnswer) {
  Fonts::SetFaces({{"/nonexistent/font.ttf", 0, {}}});
  EXPECT_FALSE(Fonts::Available());
  EXPECT_EQ(Fonts::RenderGlyph(U'A', 20).width, 0);
  EXPECT_EQ(Fonts::Metrics(20).lineHeight, 20);
  EXPECT_TRUE(Fonts::OpenFaces().empty());
}

}  // namespace
}  // namespace engine
