/*
 * Finds a country code by asking Android first and falling back to the environment's locale
 * variables. A failure on the Android side arrives as an exception, which is logged and leads on
 * to the fallback.
 */
#include "shell/country_and_language.h"

#include <cctype>
#include <cstdlib>
#include <string_view>

#include "engine/core/log.h"
#include "services/android_bridge.h"
#include "services/services.h"

namespace hexpop {

namespace {

// "de_DE.UTF-8@euro" -> "DE"; "" without a two-letter region.
std::string RegionOfLocale(std::string_view locale) {
  size_t under = locale.find('_');
  // Two characters must follow the underscore: "de_DE" has 5 and passes with under = 2, while
  // "de_D" has 4 and yields "".
  if (under == std::string_view::npos || under + 3 > locale.size()) return "";
  std::string region(locale.substr(under + 1, 2));
  for (char& c : region) {
    if (!std::isalpha(static_cast<unsigned char>(c))) return "";
    c = char(std::toupper(static_cast<unsigned char>(c)));
  }
  return region;
}

}  // namespace

std::string CountryAndLanguage::GetCountry() {
  try {
    services::JavaRef activity = services::Services::android().CurrentActivity();
    services::JavaRef configuration = activity->Call("getResources", {}).AsObject()->Call("getConfiguration", {}).AsObject();
    return configuration->Get("locale").AsObject()->Call("getCountry", {}).AsString();
  } catch (const std::exception& e) {
    engine::Log::Info(std::string("CountryAndLanguage: no Android side (") + e.what() + "); the locale is used");
  }
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* value = std::getenv(name);
    // Unset and empty variables are skipped; the first one with text decides, even without a
    // region. LC_ALL=C therefore returns "" and LANG is not consulted.
    if (!value || !*value) continue;
    std::string region = RegionOfLocale(value);
    engine::Log::Error("country:" + region);
    return region;
  }
  engine::Log::Error("country:");
  return "";
}

}  // namespace hexpop
