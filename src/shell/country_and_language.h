#pragma once
// CountryAndLanguage: the device's country for the consent rule. On the
// desktop it is the region of the user's locale (LC_ALL, LC_MESSAGES, LANG:
// "de_DE.UTF-8" -> "DE"), logged as "country:" at error level as the
// device build would when its platform side is missing; "" when the
// locale names none.
#include <string>

namespace hexpop {

class CountryAndLanguage {
 public:
  static std::string GetCountry();
};

}  // namespace hexpop
