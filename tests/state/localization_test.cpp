/*
 * Covers the path from a translation table to the text on screen: choosing a language from the
 * store or the locale variables, loading its column, looking up keys with fallbacks, and writing
 * the results into text components. Localization keeps its table and language in static state and
 * also depends on the resource cache, the store, the world and the process environment. The
 * fixture therefore clears or restores what a test changes, and LoadTable does its steps in a
 * fixed order so that a new table is really read.
 */
#include "state/localization.h"

#include <algorithm>
#include <cstdlib>
#include <optional>

#include "engine/core/log.h"
#include "engine/platform/fonts.h"
#include "engine/scene/component.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"
#include "engine/ui/text.h"
#include "state/states.h"
#include "state_fixture.h"

namespace {

using namespace hexpop;
using L = SystemLanguage;

// Stands in for the panel base, which is found by its type name.
struct FakePanel : engine::Component {
  ENGINE_REFLECTED(FakePanel)
};

class LocalizationTest : public hexpop::state_testing::StateTest {
 protected:
  // Hides the base class's function of the same name, so that one has to be called by hand before
  // the panel type is added.
  static void SetUpTestSuite() {
    StateTest::SetUpTestSuite();
    engine::Reflection().Class<FakePanel>("PanelCommon", engine::Assembly::Game);
  }
  void SetUp() override {
    StateTest::SetUp();
    UseTestAssets();
    // The device language is read from these variables, so the machine running the tests would
    // otherwise influence the results. They are saved first and then removed.
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
      const char* value = std::getenv(variable);
      // nullopt records that a variable was not set, which differs from being set to an empty
      // string. TearDown uses the difference to choose between setenv and unsetenv.
      saved_.emplace_back(variable, value ? std::optional<std::string>(value) : std::nullopt);
      unsetenv(variable);
    }
  }
  void TearDown() override {
    for (const auto& [variable, value] : saved_)
      if (value) setenv(variable.c_str(), value->c_str(), 1); else unsetenv(variable.c_str());
    // The table is static and would carry its entries into the next test.
    Localization::translates.clear();
    engine::World::Get().Reset();
    StateTest::TearDown();
  }
  // The order matters: the file is written first, then the cache is cleared, because ResourcesMgr
  // would otherwise hand out the table it loaded before. The language is set last, which loads the
  // matching column.
  void LoadTable(std::string_view text, L language) {
    WriteAsset("Data/localization.csv", text);
    ResourcesMgr::Clear();
    Localization::SetLanguage(L::Unknown);  // so the next SetLanguage always reloads
    Localization::SetLanguage(language);
  }

  std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

// Each row serves one fallback case. The "\\n" puts a backslash and an n into the file, not a line
// break, and "short" has no cells at all after the English one.
constexpr std::string_view kTable =
    "key,English,Russian,ChineseSimplified\n"
    "title,Title,Заголовок,标题\n"
    "panel.title,Panel,Панель,\n"
    "only.english,Only English,,\n"
    "nothing,,,\n"
    "lines,Line1\\nLine2,,\n"
    "short,Short\n";

TEST_F(LocalizationTest, TheCurrentLanguagesColumnFallsBackToTheFirstColumn) {
  LoadTable(kTable, L::Russian);
  EXPECT_EQ(Localization::Get("title"), "Заголовок");
  EXPECT_EQ(Localization::Get("only.english"), "Only English") << "empty cell: column 1";
  EXPECT_EQ(Localization::Get("short"), "Short") << "row too short for the column: column 1";
  EXPECT_EQ(Localization::Get("nothing"), std::nullopt) << "both empty: no entry";
  EXPECT_EQ(Localization::Get("key"), "Russian") << "the header row maps its first cell too";
  // The two characters backslash and n from the table have become a real line break.
  EXPECT_EQ(Localization::Get("lines"), "Line1\nLine2");

  LoadTable(kTable, L::Thai);  // no Thai column
  EXPECT_EQ(Localization::Get("title"), "Title");
  LoadTable(kTable, L::ChineseSimplified);
  EXPECT_EQ(Localization::Get("title"), "标题");
  EXPECT_EQ(Localization::Get("panel.title"), "Panel");
}

// Find drops the segment just before the last one and tries again, down to the last segment alone.
// For x.price.tag that means price.tag is never tried, although the table has it.
TEST_F(LocalizationTest, FindDropsMiddleSegmentsUntilAKeyIsKnown) {
  LoadTable("key,English\ntitle,T\npanel.title,PT\nprice.tag,Tag\n", L::English);
  const std::pair<const char*, const char*> cases[] = {
      {"panel.title", "PT"},            // a key as it is
      {"panel.shop.title", "PT"},       // panel.shop.title -> panel.title
      {"a.b.c.title", "T"},             // a.b.c.title -> a.b.title -> a.title -> title
      {"shop.title", "T"},
      {"coins", "coins"},               // no dot, no key: the path itself
      {"panel.shop.missing", "missing"},  // nothing known: the last segment
      {".title", "T"},
      {"x.price.tag", "tag"},           // x.price.tag -> x.tag -> tag: the first segment is not dropped
  };
  for (const auto& [path, text] : cases) EXPECT_EQ(Localization::Find(path), text) << path;
  // Find answered "coins" with the path itself; there is no such entry, as Get shows.
  EXPECT_EQ(Localization::Get("coins"), std::nullopt);
  EXPECT_EQ(Localization::Get("panel.shop.title"), std::nullopt) << "Get does not fall back";
}

TEST_F(LocalizationTest, ARepeatedKeyStopsTheLoadAndKeepsTheRowsBefore) {
  engine::LogCapture log;
  LoadTable("key,English\na,A\nb,B\na,again\nc,C\n", L::English);
  EXPECT_EQ(Localization::Get("b"), "B");
  EXPECT_EQ(Localization::Get("a"), "A");
  EXPECT_EQ(Localization::Get("c"), std::nullopt);
  EXPECT_TRUE(log.Contains("the key 'a' is repeated at line 4"));
}

TEST_F(LocalizationTest, ATableWithoutTextsKeepsThePreviousTranslations) {
  LoadTable("key,English\nkept,Kept\n", L::English);
  WriteAsset("Data/localization.csv", "key,English\n");
  // Without this the cached old table would be used again, and the header-only file would never be
  // seen.
  ResourcesMgr::Clear();
  Localization::UpdateLanguage();
  EXPECT_EQ(Localization::Get("kept"), "Kept");
}

TEST_F(LocalizationTest, TheStoredLanguageWinsOverTheDeviceLanguage) {
  // Written directly instead of through LoadTable, because that calls SetLanguage, which stores
  // the language and would take the place of the device language under test.
  WriteAsset("Data/localization.csv", kTable);
  // SetUp removed LC_ALL and LC_MESSAGES, so LANG decides here.
  setenv("LANG", "zh_CN.UTF-8", 1);
  Localization::Initialize();
  EXPECT_EQ(Localization::language(), L::ChineseSimplified);
  EXPECT_EQ(Localization::Get("title"), "标题");
  EXPECT_FALSE(engine::Store().Has("currentLanguage")) << "the device language is not written";

  Localization::SetLanguage(L::Russian);
  engine::CloseStore();  // SetLanguage saved it: a new run reads it back
  Localization::Initialize();
  EXPECT_EQ(Localization::language(), L::Russian);
  EXPECT_EQ(engine::Store().GetInt("currentLanguage"), int32_t(L::Russian));
}

TEST_F(LocalizationTest, DesktopLocaleNamesMapToLanguages) {
  // The part after '.' or '@' does not matter, nor does letter case, and '-' works like '_'. The
  // region counts for Chinese: zh_CN gives plain Chinese, zh_TW the traditional form.
  const std::pair<const char*, L> cases[] = {
      {"ru_RU.UTF-8", L::Russian}, {"de_AT", L::German},     {"pt_BR.UTF-8@x", L::Portuguese},
      {"zh_CN.UTF-8", L::Chinese}, {"zh_TW", L::ChineseTraditional}, {"zh-Hant", L::ChineseTraditional},
      {"C", L::English},           {"POSIX", L::English},    {"C.UTF-8", L::English},
      {"nb_NO", L::Norwegian},     {"sr_RS", L::SerboCroatian}, {"xx_YY", L::Unknown},
      {"FR_fr", L::French},
  };
  for (const auto& [locale, language] : cases) EXPECT_EQ(LanguageOfLocale(locale), language) << locale;

  // The variables are added from the weakest to the strongest, so each new one must override those
  // already set. The last step also shows that GetSystemLanguage turns the plain Chinese of
  // LanguageOfLocale into ChineseSimplified.
  setenv("LANG", "fr_FR.UTF-8", 1);
  setenv("LC_MESSAGES", "de_DE.UTF-8", 1);
  EXPECT_EQ(Localization::GetSystemLanguage(), L::German) << "LC_MESSAGES before LANG";
  setenv("LC_ALL", "zh_CN", 1);
  EXPECT_EQ(Localization::GetSystemLanguage(), L::ChineseSimplified) << "LC_ALL first; Chinese is simplified";
}

TEST_F(LocalizationTest, ShortLanguageCodes) {
  // Languages without a code of their own get "EN"; that includes ChineseTraditional, which does
  // not share "SC".
  const std::pair<L, const char*> cases[] = {
      {L::Chinese, "SC"},    {L::ChineseSimplified, "SC"}, {L::French, "FR"},  {L::German, "DE"},
      {L::Indonesian, "INA"}, {L::Italian, "IT"},          {L::Japanese, "JP"}, {L::Portuguese, "PT"},
      {L::Russian, "RU"},    {L::Spanish, "SP"},           {L::English, "EN"},  {L::ChineseTraditional, "EN"},
      {L::Unknown, "EN"},
  };
  for (const auto& [language, code] : cases)
    EXPECT_EQ(Localization::SystemLanguageToShortString(language), code) << SystemLanguageName(language);
}

// The engine's fonts open the faces the language draws with: the game tells
// them the language as a tag.
TEST_F(LocalizationTest, TheLanguageChoosesTheFontFacesTextsAreDrawnWith) {
  const std::pair<L, std::string_view> tags[] = {
      {L::English, "en"},          {L::Russian, "ru"},  {L::Chinese, "zh-Hans"}, {L::ChineseSimplified, "zh-Hans"},
      {L::ChineseTraditional, "zh-Hant"}, {L::Japanese, "ja"}, {L::Indonesian, "id"}, {L::Unknown, "und"},
  };
  for (const auto& [language, tag] : tags) EXPECT_EQ(LanguageTag(language), tag) << SystemLanguageName(language);

  // Looks for "CJK" in the names of the faces that are open at the moment of the call.
  auto cjkOpen = [] {
    auto open = engine::Fonts::OpenFaces();
    return std::any_of(open.begin(), open.end(), [](const std::string& f) { return f.find("CJK") != f.npos; });
  };
  LoadTable(kTable, L::English);
  engine::Fonts::RenderGlyph(U'T', 30);
  EXPECT_FALSE(cjkOpen()) << "English";
  LoadTable(kTable, L::ChineseSimplified);
  engine::Fonts::RenderGlyph(U'标', 30);
  EXPECT_TRUE(cjkOpen()) << "Chinese";
  // No glyph is drawn after this switch, so the check below shows that changing the language is
  // enough to close the Chinese face.
  LoadTable(kTable, L::English);
  EXPECT_FALSE(cjkOpen()) << "back to English: closed";
}

// A leading "Panel" becomes "panel." and the rest turns to snake case. Without that prefix each
// capital gets an underscore before it, the first one included. In object names the '@' is
// optional, empty values are skipped, and a value without a closing quote gives no key.
TEST_F(LocalizationTest, PanelKeysAndLocalAttributesComeFromObjectNames) {
  EXPECT_EQ(Localization::PanelKey("PanelShop"), "panel.shop");
  EXPECT_EQ(Localization::PanelKey("PanelGdpr"), "panel.gdpr");
  EXPECT_EQ(Localization::PanelKey("PanelBuyItem"), "panel.buy_item");
  EXPECT_EQ(Localization::PanelKey("UIGetItems"), "_u_i_get_items");
  EXPECT_EQ(Localization::LocalKeysIn("<@local=\"title\">"), std::vector<std::string>{"title"});
  EXPECT_EQ(Localization::LocalKeysIn("<local=\"\"><local=\"a.b\"> local=\"c\""), (std::vector<std::string>{"a.b", "c"}));
  EXPECT_TRUE(Localization::LocalKeysIn("Label local=\"open").empty());
}

TEST_F(LocalizationTest, SetLocalUsesThePanelKeyForKeysWithoutADot) {
  // Both "title" and "panel.shop.title" exist with different texts, so the result shows which key
  // was used.
  LoadTable("key,English\npanel.shop.title,Shop\ntitle,Notice\nlevel,Level\nother.level,Other\n", L::English);
  auto* panel = engine::GameObject::Create("PanelShop");
  // The component marks the object as a panel. Its name "PanelShop" then gives the prefix
  // "panel.shop" for keys set on objects below it.
  panel->AddComponent<FakePanel>();
  auto* inside = engine::GameObject::Create("<@local=\"title\">Title", panel);
  auto* text = inside->AddComponent<engine::Text>();
  auto* outside = engine::GameObject::Create("Level");
  auto* outsideText = outside->AddComponent<engine::Text>();
  auto* bare = engine::GameObject::Create("NoText", panel);

  States::SetLocal(inside, "title");
  EXPECT_EQ(text->text, "Shop");
  States::SetLocal(inside, "other.level");
  EXPECT_EQ(text->text, "Other") << "a dotted key is used as written";
  States::SetLocal(outside, "level");
  EXPECT_EQ(outsideText->text, "Level") << "outside any panel the key is used as written";
  States::SetLocal(bare, "title");  // no text: nothing happens
  EXPECT_EQ(States::GetLocal("panel.shop.title"), "Shop");

  // The last key set on this text was "other.level". That it turns back into "Shop" shows that
  // RefreshLocal takes the key from the object's name, not from the last call.
  text->text = "stale";
  outsideText->text = "stale";
  Localization::RefreshLocal();
  EXPECT_EQ(text->text, "Shop") << "named objects are localized again";
  EXPECT_EQ(outsideText->text, "stale") << "objects without the attribute are untouched";
}

}  // namespace
