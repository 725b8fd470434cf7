#pragma once
// PanelRating: five stars; the first press counts. A rating under four
// thanks the player with a tip, four or five opens the store page; then the
// event "OnRating_" + stars is sent and the panel closes.
#include "engine/core/reflection.h"
#include "engine/scene/component.h"
#include "engine/tasks/task.h"

namespace hexpop {

class PanelRating : public engine::Component {
 public:
  ENGINE_REFLECTED(PanelRating)

  static constexpr std::string_view kThanks = "Thanks for your rating!";

  int star = 0;

  // Started and left running; a press while a rating runs is ignored.
  void OnBtnSetStar(int chosen) { Rate(chosen); }

 protected:
  void Start() override;

 private:
  engine::Task<> Rate(int chosen);
};

void ReflectPanelRating(engine::Registry& r);

}  // namespace hexpop
