/*
 * Fills the message panel's two texts and closes it on confirm. The ViewModel is told of both
 * changes after the fields are assigned, and confirming goes through the UI manager, so a panel
 * with PanelCommon closes with its animation.
 */
#include "state/ui/panel_message.h"

#include "binding/view_model.h"
#include "engine/scene/game_object.h"
#include "state/localization.h"
#include "state/ui/ui_manager.h"

namespace hexpop {

void PanelMessage::Show(std::string text, std::string heading) {
  content = std::move(text);
  // Only an empty heading is looked up: Show("Hi", "") gets the translated default, Show("Hi",
  // "Note") keeps "Note".
  title = heading.empty() ? Localization::Find("panel.message.title") : std::move(heading);
  // The texts are this panel's own fields: show them in the frame that opens it.
  if (auto* scope = GetComponent<Kestrav::ViewModel>()) {
    scope->SetDirty("content");
    scope->SetDirty("title");
  }
}

void PanelMessage::OnBtnConfirm() { UIManager::CloseUI(this); }

void ReflectPanelMessage(engine::Registry& r) {
  r.Class<PanelMessage>("PanelMessage", engine::Assembly::Game)
      .Base<engine::Component>()
      .Field("title", &PanelMessage::title)
      .Field("content", &PanelMessage::content)
      .Method("Show", &PanelMessage::Show, {"content", "title"})
      .Method("OnBtnConfirm", &PanelMessage::OnBtnConfirm);
}

}  // namespace hexpop
