/*
 * Takes one star rating, answers it, reports it and closes the panel. The field star is both the
 * value the view model is told about and the mark that a rating was given.
 */
#include "shell/panel_rating.h"

#include "binding/view_model.h"
#include "engine/platform/application.h"
#include "engine/scene/game_object.h"
#include "engine/tasks/tasks.h"
#include "shell/firebase_manager.h"
#include "state/ui/ui_manager.h"

namespace hexpop {

void PanelRating::Start() { FirebaseManager::OnCustomEvent("OnRatingStart"); }

engine::Task<> PanelRating::Rate(int chosen) {
  // Nothing here sets star back to 0, so later presses end at this line, even after the answer was
  // shown.
  if (star != 0) co_return;
  co_await engine::BindTo(this);
  star = chosen;
  if (auto* scope = GetComponent<Kestrav::ViewModel>()) scope->SetDirty("star");
  co_await engine::Delay(1);
  // A 3 shows the tip and waits for it; a 4 opens the store page. Both then share the second
  // delay, the event and the closing.
  if (chosen < 4)
    co_await UIManager::ShowTips(std::string(kThanks), 1.5f);
  else
    engine::Application::OpenURL("market://details?id=" + engine::Application::identifier());
  co_await engine::Delay(1);
  FirebaseManager::OnCustomEvent("OnRating_" + std::to_string(chosen));
  UIManager::CloseUI(this);
}

void ReflectPanelRating(engine::Registry& r) {
  r.Class<PanelRating>("PanelRating", engine::Assembly::Game)
      .Base<engine::Component>()
      .Field("star", &PanelRating::star)
      .Method("OnBtnSetStar", &PanelRating::OnBtnSetStar, {"chosen"});
}

}  // namespace hexpop
