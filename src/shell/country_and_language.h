#pragma once
// CountryAndLanguage: the device's country for the consent rule, asked of
// the Android side (activity resources -> configuration -> locale ->
// getCountry). Without one it is the region of the user's locale (LC_ALL,
// LC_MESSAGES, LANG: "de_DE.UTF-8" -> "DE"), logged as "country:" at error
// level; "" when the locale names none.
#include <string>

namespace hexpop {

class CountryAndLanguage {
 public:
  static std::string GetCountry();
};

}  // namespace hexpop
