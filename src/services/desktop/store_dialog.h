#pragma once
// The simulated store's payment sheet, drawn with the engine's UI on a
// canvas above the game's panels: the product's icon, name and price, the
// test account, "Buy" and "Cancel". It stands for the sheet a phone's store
// draws over the app; the game never sees its objects.
//
//   [StoreDialog]                 persistent root canvas
//     Shade                       dims and blocks the game
//     Sheet                       the card along the bottom edge
//       Buy, Cancel               the two answers (script paths end here)
#include <functional>
#include <string>

#include "engine/scene/component.h"

namespace services {

struct StoreDialogProduct {
  std::string title;   // the product's name as the store lists it
  std::string price;   // the price text ("$0.99")
  std::string sprite;  // icon sprite under "Sprites/"; empty: none
};

class StoreDialog : public engine::Component {
 public:
  static constexpr const char* kRootName = "[StoreDialog]";

  // Builds the sheet; exactly one of the callbacks runs, once, when its
  // button is pressed, and the sheet is taken down.
  static engine::Ref<StoreDialog> Show(const StoreDialogProduct& product, std::function<void()> buy,
                                       std::function<void()> cancel);
  // Takes it down without an answer (the store went away).
  void Close();

 private:
  void Answer(bool buy);
  std::function<void()> buy_, cancel_;
};

}  // namespace services
