/*
 * Checks three static services of the application: mapping a locale name to a language, handing
 * URLs to a handler, and normalising the frame rate target. The handler and the target outlive a
 * test, so the URL test clears its handler when done.
 */
#include "engine/platform/application.h"

#include <gtest/gtest.h>

#include "engine/core/log.h"

namespace engine {
namespace {

TEST(ApplicationTest, TheLanguageComesFromTheLocaleName) {
  struct Row {
    const char* locale;
    SystemLanguage language;
  } rows[] = {
      {"en_US.UTF-8", SystemLanguage::English},
      {"fr_FR.UTF-8", SystemLanguage::French},
      {"de", SystemLanguage::German},
      {"pt-BR", SystemLanguage::Portuguese},
      {"id_ID", SystemLanguage::Indonesian},
      {"in_ID", SystemLanguage::Indonesian},  // the old code for Indonesian
      // Chinese: simplified unless the locale names a traditional region or script.
      {"zh_CN.UTF-8", SystemLanguage::ChineseSimplified},
      {"zh", SystemLanguage::ChineseSimplified},
      {"zh_TW", SystemLanguage::ChineseTraditional},
      {"zh-Hant-HK", SystemLanguage::ChineseTraditional},
      // A code must be the whole first part: "english" is not "en".
      {"english", SystemLanguage::Unknown},
      {"", SystemLanguage::Unknown},
      {"xx_YY", SystemLanguage::Unknown},
  };
  // The locale is added to the message, as all rows share this one expectation.
  for (const Row& r : rows) EXPECT_EQ(Application::LanguageOfLocale(r.locale), r.language) << r.locale;
}

TEST(ApplicationTest, OpeningAUrlWithoutAHandlerIsOnlyLogged) {
  LogCapture log;
  // Clears any handler first, so the call takes the path that only logs.
  Application::SetUrlHandler(nullptr);
  Application::OpenURL("https://example.org/page");
  EXPECT_TRUE(log.Contains("Application.OpenURL: https://example.org/page"));
  std::string opened;
  Application::SetUrlHandler([&](const std::string& url) { opened = url; });
  Application::OpenURL("https://example.org/other");
  EXPECT_EQ(opened, "https://example.org/other");
  // The handler holds a reference to the local string, so it must be gone before the test returns.
  Application::SetUrlHandler(nullptr);
}

TEST(ApplicationTest, AFrameRateTargetOfZeroOrLessMeansThePlatformsPace) {
  // A positive target first, so the later -1 is seen to come from setting zero.
  Application::SetTargetFrameRate(120);
  EXPECT_EQ(Application::targetFrameRate(), 120);
  Application::SetTargetFrameRate(0);
  EXPECT_EQ(Application::targetFrameRate(), -1);
}

}  // namespace
}  // namespace engine
