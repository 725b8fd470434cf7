/*
 * Mirrors the selection held in States: each frame the strip is shown or hidden by whether a
 * booster is selected, and a cancel tap goes to UIGame, which clears that state.
 */
#include "rules/ui_boost_selection.h"

#include <memory>

#include "binding/event_action.h"
#include "board/ui_game.h"
#include "engine/scene/game_object.h"
#include "engine/ui/text.h"
#include "state/states.h"

namespace hexpop {

void UIBoostSelection::Awake() {
  if (cancel)
    States::AddEventClick(cancel.get(), std::make_shared<Kestrav::EventAction>([] {
                            if (UIGame* game = UIGame::instance()) game->OnBtnCancel();
                          }));
  // Sets the strip right at once, without waiting for the first frame.
  Update();
}

void UIBoostSelection::Update() {
  const bool shown = States::curBoost != nullptr;
  if (content && content->activeSelf() != shown) content->SetActive(shown);
  // A hidden strip keeps its old name until the next selection.
  if (label && shown && label->text != States::curBoostName) label->SetText(States::curBoostName);
}

void ReflectUIBoostSelection(engine::Registry& r) {
  r.Class<UIBoostSelection>("UIBoostSelection", engine::Assembly::Game)
      .Base<engine::Component>()
      .Field("content", &UIBoostSelection::content)
      .Field("label", &UIBoostSelection::label)
      .Field("cancel", &UIBoostSelection::cancel);
}

}  // namespace hexpop
