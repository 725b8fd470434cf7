/*
 * Converts between language numbers, names, tags and locale names with two constant tables. kNames
 * is indexed by the enum number, while kCodes is searched from the top, by code in
 * LanguageOfLocale and by language in LanguageTag. DesktopLanguage picks an environment variable
 * and hands its value to LanguageOfLocale.
 */
#include "state/system_language.h"

#include <array>
#include <cctype>
#include <cstdlib>
#include <string>

namespace hexpop {

namespace {

// Must follow the enum's order, since a name is found by position. The assertion below checks only
// the number of names, so two swapped entries would still compile.
constexpr std::array<std::string_view, 43> kNames = {
    "Afrikaans", "Arabic",     "Basque",     "Belarusian", "Bulgarian",     "Catalan",   "Chinese",
    "Czech",     "Danish",     "Dutch",      "English",    "Estonian",      "Faroese",   "Finnish",
    "French",    "German",     "Greek",      "Hebrew",     "Hungarian",     "Icelandic", "Indonesian",
    "Italian",   "Japanese",   "Korean",     "Latvian",    "Lithuanian",    "Norwegian", "Polish",
    "Portuguese", "Romanian",  "Russian",    "SerboCroatian", "Slovak",     "Slovenian", "Spanish",
    "Swedish",   "Thai",       "Turkish",    "Ukrainian",  "Vietnamese",    "ChineseSimplified",
    "ChineseTraditional", "Unknown",
};
static_assert(kNames.size() == size_t(SystemLanguage::Unknown) + 1, "one name per language");

struct CodeLanguage {
  std::string_view code;  // ISO 639 language code, as locale names start
  SystemLanguage language;
};

using L = SystemLanguage;
// Several codes may share a language, and LanguageTag returns the first, so order matters: Hebrew
// gives "he", not "iw", and Norwegian gives "no".
constexpr CodeLanguage kCodes[] = {
    {"af", L::Afrikaans}, {"ar", L::Arabic},     {"eu", L::Basque},     {"be", L::Belarusian},
    {"bg", L::Bulgarian}, {"ca", L::Catalan},    {"zh", L::Chinese},    {"cs", L::Czech},
    {"da", L::Danish},    {"nl", L::Dutch},      {"en", L::English},    {"et", L::Estonian},
    {"fo", L::Faroese},   {"fi", L::Finnish},    {"fr", L::French},     {"de", L::German},
    {"el", L::Greek},     {"he", L::Hebrew},     {"iw", L::Hebrew},     {"hu", L::Hungarian},
    {"is", L::Icelandic}, {"id", L::Indonesian}, {"in", L::Indonesian}, {"it", L::Italian},
    {"ja", L::Japanese},  {"ko", L::Korean},     {"lv", L::Latvian},    {"lt", L::Lithuanian},
    {"no", L::Norwegian}, {"nb", L::Norwegian},  {"nn", L::Norwegian},  {"pl", L::Polish},
    {"pt", L::Portuguese}, {"ro", L::Romanian},  {"ru", L::Russian},    {"sh", L::SerboCroatian},
    {"sr", L::SerboCroatian}, {"hr", L::SerboCroatian}, {"bs", L::SerboCroatian}, {"sk", L::Slovak},
    {"sl", L::Slovenian}, {"es", L::Spanish},    {"sv", L::Swedish},    {"th", L::Thai},
    {"tr", L::Turkish},   {"uk", L::Ukrainian},  {"vi", L::Vietnamese},
};

bool IsTraditionalChinese(std::string_view rest) {
  for (std::string_view marker : {"_TW", "_HK", "_MO", "_Hant", "-TW", "-HK", "-MO", "-Hant"})
    if (rest.starts_with(marker)) return true;
  return false;
}

}  // namespace

std::string_view SystemLanguageName(SystemLanguage language) {
  // A negative number becomes a huge index here, so it falls back to the last name, "Unknown",
  // like one that is too large.
  auto index = size_t(language);
  return index < kNames.size() ? kNames[index] : kNames.back();
}

std::string_view LanguageTag(SystemLanguage language) {
  // Chinese is settled before the search, which would give plain "zh" for Chinese and find no row
  // for the other two.
  if (language == L::Chinese || language == L::ChineseSimplified) return "zh-Hans";
  if (language == L::ChineseTraditional) return "zh-Hant";
  for (const auto& [iso, l] : kCodes)
    if (l == language) return iso;
  return "und";
}

SystemLanguage LanguageOfLocale(std::string_view locale) {
  // Tested first, because "c" and "posix" are not in kCodes and would end as Unknown. "C.UTF-8" is
  // covered by the prefix.
  if (locale == "C" || locale == "POSIX" || locale.starts_with("C.")) return L::English;
  size_t end = locale.find_first_of("_-.@");
  std::string code(locale.substr(0, end));
  // The cast keeps a byte above 127 from reaching tolower as a negative value, which is undefined.
  for (char& c : code) c = char(std::tolower(static_cast<unsigned char>(c)));
  for (const auto& [iso, language] : kCodes)
    if (iso == code) {
      // For "zh_TW.UTF-8", end is 2 and the rest "_TW.UTF-8" matches a marker. Bare "zh" has no
      // rest and stays Chinese, as does "zh_Hans_HK", since the marker must come first. Markers
      // are case-sensitive, unlike the code.
      if (language == L::Chinese && end != std::string_view::npos && IsTraditionalChinese(locale.substr(end)))
        return L::ChineseTraditional;
      return language;
    }
  return L::Unknown;
}

SystemLanguage DesktopLanguage() {
  for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"})
    if (const char* value = std::getenv(variable); value && *value) return LanguageOfLocale(value);
  return L::English;
}

}  // namespace hexpop
