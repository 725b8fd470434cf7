#include "state/localization.h"

#include "binding/markup.h"
#include "engine/core/log.h"
#include "engine/platform/fonts.h"
#include "engine/resources/resource.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "engine/scene/world.h"
#include "engine/store/key_value_store.h"
#include "engine/ui/text.h"
#include "state/csv.h"
#include "state/resources_mgr.h"

namespace hexpop {

namespace {

// The column of the language in the header row; a language without one uses column 1.
size_t LanguageColumn(const CsvRow& header, SystemLanguage language) {
  std::string_view name = SystemLanguageName(language);
  for (size_t i = 0; i < header.size(); ++i)
    if (header[i] == name) return i;
  return 1;
}

std::string WithLineBreaks(std::string text) {
  for (size_t at = text.find("\\n"); at != std::string::npos; at = text.find("\\n", at + 1)) text.replace(at, 2, "\n");
  return text;
}

// The row's text for the column, falling back to column 1; empty when both are.
const std::string& RowText(const CsvRow& row, size_t column) {
  if (column < row.size() && !row[column].empty()) return row[column];
  return row[1];
}

// The dotted key with the segment before the last one removed: "a.b.c" ->
// "a.c", "b.c" -> "c". Null when there is no dot.
std::optional<std::string> DropSegmentBeforeLast(std::string_view path) {
  size_t last = path.rfind('.');
  if (last == std::string_view::npos) return std::nullopt;
  size_t previous = last == 0 ? std::string_view::npos : path.rfind('.', last - 1);
  if (previous == std::string_view::npos) return std::string(path.substr(last + 1));
  return std::string(path.substr(0, previous)) + std::string(path.substr(last));
}

// Whether the type is, or derives from, the registered type of that name.
bool IsKind(const engine::TypeInfo* type, std::string_view name) {
  for (const engine::TypeInfo* t = type; t; t = t->base)
    if (t->name == name) return true;
  return false;
}

// The panel base belongs to the UI manager, which builds on this file; it is
// recognised by its registered type name.
bool HasPanelBehaviour(const engine::GameObject& object) {
  for (const auto& c : object.components())
    if (IsKind(c->GetTypeInfo(), "PanelCommon")) return true;
  return false;
}

const engine::GameObject* NearestPanel(const engine::GameObject* object) {
  for (const engine::GameObject* o = object; o; o = o->parent())
    if (HasPanelBehaviour(*o)) return o;
  return nullptr;
}

// The object whose text a name's local="key" sets: the object itself, or for
// a markup node ("<@local=...>") the object it hangs under (the one its
// leading path names, if it has one), as the binding aimed it when the view
// was made.
engine::GameObject* LocalTarget(engine::GameObject* object) {
  if (!Kestrav::IsMarkupName(object->name())) return object;
  engine::GameObject* target = object->parent();
  while (target && Kestrav::IsMarkupName(target->name())) target = target->parent();
  if (std::optional<std::string_view> path = Kestrav::MarkupPath(Kestrav::MarkupInner(object->name())))
    target = target ? target->Find(*path) : nullptr;
  return target;
}

void RefreshTree(engine::GameObject* object) {
  for (const std::string& key : Localization::LocalKeysIn(object->name()))
    Localization::SetLocal(LocalTarget(object), key);
  for (size_t i = 0; i < object->childCount(); ++i) RefreshTree(object->child(i));
}

}  // namespace

void Localization::Initialize() {
  auto& store = engine::Store();
  _language = store.Has(kLanguageKey) ? SystemLanguage(store.GetInt(kLanguageKey)) : GetSystemLanguage();
  UpdateLanguage();
}

void Localization::UpdateLanguage() {
  // The fonts load the faces this language draws with, and close the others.
  engine::Fonts::SetLanguage(LanguageTag(_language));
  auto table = ResourcesMgr::Load<engine::TextAsset>(kTablePath);
  if (!table) {
    engine::Log::Error("Localization: the table " + std::string(kTablePath) + " is missing; texts stay as they were");
    return;
  }
  CsvTable rows = CSV::Split(table->text(), ',');
  if (rows.size() < 2) return;
  const size_t column = LanguageColumn(rows[0], _language);
  translates.clear();
  for (size_t r = 0; r < rows.size(); ++r) {
    const CsvRow& row = rows[r];
    if (row.size() < 2) continue;
    const std::string& text = RowText(row, column);
    if (text.empty()) continue;
    if (!translates.emplace(row[0], WithLineBreaks(text)).second) {
      engine::Log::Error("Localization: the key '" + row[0] + "' is repeated at line " + std::to_string(r + 1) +
                         "; the rows from there on are not loaded");
      return;
    }
  }
}

std::vector<SystemLanguage> Localization::ShippedLanguages() {
  std::vector<SystemLanguage> languages;
  auto table = ResourcesMgr::Load<engine::TextAsset>(kTablePath);
  if (!table) return languages;
  CsvTable rows = CSV::Split(table->text(), ',');
  if (rows.empty()) return languages;
  for (size_t i = 1; i < rows[0].size(); ++i)
    for (int32_t l = 0; l < int32_t(SystemLanguage::Unknown); ++l)
      if (rows[0][i] == SystemLanguageName(SystemLanguage(l))) languages.push_back(SystemLanguage(l));
  return languages;
}

std::optional<std::string> Localization::Get(std::string_view path) {
  auto it = translates.find(std::string(path));
  if (it == translates.end()) return std::nullopt;
  return it->second;
}

std::string Localization::Find(std::string_view path) {
  std::string key(path);
  for (;;) {
    if (auto it = translates.find(key); it != translates.end()) return it->second;
    auto shorter = DropSegmentBeforeLast(key);
    if (!shorter) return key;
    key = std::move(*shorter);
  }
}

void Localization::SetLanguage(SystemLanguage language) {
  if (language == _language) return;
  _language = language;
  engine::Store().SetInt(kLanguageKey, int32_t(language));
  engine::Store().Save();
  UpdateLanguage();
  RefreshLocal();
}

SystemLanguage Localization::GetSystemLanguage() {
  SystemLanguage language = DesktopLanguage();
  return language == SystemLanguage::Chinese ? SystemLanguage::ChineseSimplified : language;
}

std::string_view Localization::SystemLanguageToShortString(SystemLanguage language) {
  switch (language) {
    case SystemLanguage::Chinese:
    case SystemLanguage::ChineseSimplified: return "SC";
    case SystemLanguage::French: return "FR";
    case SystemLanguage::German: return "DE";
    case SystemLanguage::Indonesian: return "INA";
    case SystemLanguage::Italian: return "IT";
    case SystemLanguage::Japanese: return "JP";
    case SystemLanguage::Portuguese: return "PT";
    case SystemLanguage::Russian: return "RU";
    case SystemLanguage::Spanish: return "SP";
    default: return "EN";
  }
}

std::string Localization::PanelKey(std::string_view objectName) {
  std::string key;
  for (char c : objectName) {
    if (c >= 'A' && c <= 'Z') {
      key += '_';
      key += char(c - 'A' + 'a');
    } else {
      key += c;
    }
  }
  for (size_t at = key.find("_panel_"); at != std::string::npos; at = key.find("_panel_", at + 6))
    key.replace(at, 7, "panel.");
  return key;
}

std::vector<std::string> Localization::LocalKeysIn(std::string_view name) {
  // The attribute @?local="key" with a non-empty key; the optional "@" does not change the key.
  constexpr std::string_view kOpen = "local=\"";
  std::vector<std::string> keys;
  for (size_t at = name.find(kOpen); at != std::string_view::npos; at = name.find(kOpen, at + 1)) {
    size_t start = at + kOpen.size();
    size_t close = name.find('"', start);
    if (close == std::string_view::npos) break;
    if (close == start) continue;
    keys.emplace_back(name.substr(start, close - start));
    at = close;
  }
  return keys;
}

void Localization::SetLocal(engine::GameObject* object, std::string key) {
  if (!object) return;
  auto* text = object->GetComponent<engine::Text>();
  if (!text) return;
  if (key.find('.') == std::string::npos)
    if (const engine::GameObject* panel = NearestPanel(object)) key = PanelKey(panel->name()) + "." + key;
  text->SetText(Find(key));
}

void Localization::RefreshLocal() {
  for (engine::Scene* scene : engine::World::Get().scenes())
    for (size_t i = 0; i < scene->roots().size(); ++i) RefreshTree(scene->roots()[i].get());
}

}  // namespace hexpop
