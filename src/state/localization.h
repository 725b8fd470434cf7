#pragma once
// Translated texts by key, for the current language, from the table
// "Data/localization" (one row per key, one column per language; a row's
// empty cell falls back to the first language column; "\n" written as
// backslash-n is a line break).
//
// Find(path) never misses: it drops middle segments of a dotted key until one
// is known ("panel.shop.title", "panel.title", "title") and finally returns
// the last segment itself. Get(path) returns exactly that key's text or
// nothing. The language is stored under "currentLanguage" once the player
// changes it; until then the desktop's language is used.
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/reflection.h"
#include "state/system_language.h"

namespace engine {
class GameObject;
}

namespace hexpop {

class SessionStatics;

class Localization {
 public:
  static constexpr std::string_view kTablePath = "Data/localization";
  static constexpr std::string_view kLanguageKey = "currentLanguage";

  // At start, before the first scene loads: the stored language, else the
  // device language; then loads its texts.
  static void Initialize();
  // Reloads the texts of the current language from the table.
  static void UpdateLanguage();

  static std::string Find(std::string_view path);
  static std::optional<std::string> Get(std::string_view path);

  static SystemLanguage language() { return _language; }
  // A different language is stored and saved, loaded, and shown at once.
  static void SetLanguage(SystemLanguage language);

  // The languages the table has a column for, in column order.
  static std::vector<SystemLanguage> ShippedLanguages();

  // The device language; plain Chinese becomes ChineseSimplified.
  static SystemLanguage GetSystemLanguage();
  // "SC", "FR", "DE", "INA", "IT", "JP", "PT", "RU", "SP", else "EN".
  static std::string_view SystemLanguageToShortString(SystemLanguage language);

  // The key prefix of a panel object's name: "PanelShop" -> "panel.shop".
  static std::string PanelKey(std::string_view objectName);
  // The keys of the localization attributes local="key" in an object's name.
  static std::vector<std::string> LocalKeysIn(std::string_view objectName);

  // Sets the object's text to Find(key). A key without a dot inside a panel
  // is that panel's key: "title" in PanelShop is "panel.shop.title".
  static void SetLocal(engine::GameObject* object, std::string key);
  // Re-localizes every object of the loaded scenes whose name carries local="key".
  static void RefreshLocal();

  static inline std::unordered_map<std::string, std::string> translates;

 private:
  friend void RegisterStateStatics(SessionStatics& statics);
  static inline SystemLanguage _language = SystemLanguage::Unknown;
};

}  // namespace hexpop
