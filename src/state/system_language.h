#pragma once
// Languages, numbered as the platform's system-language list; the
// translation table names its columns with the same words.
#include <cstdint>
#include <string_view>

namespace hexpop {

enum class SystemLanguage : int32_t {
  Afrikaans, Arabic, Basque, Belarusian, Bulgarian, Catalan, Chinese, Czech, Danish, Dutch, English, Estonian,
  Faroese, Finnish, French, German, Greek, Hebrew, Hungarian, Icelandic, Indonesian, Italian, Japanese, Korean,
  Latvian, Lithuanian, Norwegian, Polish, Portuguese, Romanian, Russian, SerboCroatian, Slovak, Slovenian, Spanish,
  Swedish, Thai, Turkish, Ukrainian, Vietnamese, ChineseSimplified, ChineseTraditional, Unknown,
};

// "English", "ChineseSimplified", ...; "Unknown" for a number outside the list.
std::string_view SystemLanguageName(SystemLanguage language);

// The language as a BCP 47 tag, what the engine's fonts are chosen by: "en",
// "ru", "zh-Hans" (plain and Simplified Chinese), "zh-Hant", "ja"; "und" for
// Unknown.
std::string_view LanguageTag(SystemLanguage language);

// The language of a POSIX locale name ("ru_RU.UTF-8", "zh_CN", "pt_BR@x"):
// zh_TW / zh_HK / zh_MO / zh_Hant are ChineseTraditional, other Chinese is
// Chinese; "C" and "POSIX" are English; a code not in the list is Unknown.
SystemLanguage LanguageOfLocale(std::string_view locale);

// The desktop's language, from LC_ALL, else LC_MESSAGES, else LANG (the
// POSIX order); English when none is set.
SystemLanguage DesktopLanguage();

}  // namespace hexpop
