/*
 * Prepares each newly created popup through a handler on the UI manager's creation event. The
 * handler adds the shared panel behaviour and swaps two template texts for translations whose keys
 * derive from the object's name; UIs on other layers are left alone.
 */
#include "state/ui/panel_hook.h"

#include "engine/scene/game_object.h"
#include "engine/ui/text.h"
#include "state/localization.h"
#include "state/ui/panel_common.h"
#include "state/ui/ui_manager.h"

namespace hexpop {

namespace {

// A found, non-empty translation replaces the text; otherwise the template's text stays.
void Translate(engine::GameObject* object, std::string_view path, const std::string& key) {
  engine::GameObject* holder = object->Find(path);
  auto* text = holder ? holder->GetComponent<engine::Text>() : nullptr;
  if (!text) return;
  if (std::string translated = Localization::Find(key); !translated.empty()) text->SetText(translated);
}

}  // namespace

void PreparePanel(const std::string& layout, engine::GameObject* object) {
  if (layout != UIManager::kPanels || !object) return;
  // A template that already carries PanelCommon keeps its own; a second one would answer every
  // OnHide as well.
  if (!object->GetComponent<PanelCommon>()) object->AddComponent<PanelCommon>();
  std::string key = Localization::PanelKey(object->name());
  Translate(object, "Panel/PanelStyle/Title/Text", key + ".title");
  Translate(object, "Panel/PanelStyle/Buttons/BtnConfirm/Layout/Text", key + ".confirm");
}

void InstallPanelHook() {
  static engine::EventHandle hook = 0;
  // The static handle keeps the last subscription between calls, so a repeated install does not
  // prepare each panel twice.
  UIManager::onCreate().Unsubscribe(hook);
  hook = UIManager::onCreate().Subscribe(PreparePanel);
}

}  // namespace hexpop
