#pragma once
// The click of the game's clickable objects (the "click" markup event and
// code-made buttons), as the game registers it in place of the plain one:
//   - an object that already has a button is refused with the error
//     "按钮被添加了多次事件", so a re-scan cannot make one click fire twice;
//   - a click less than 0.5 s of real (unscaled) time after the last accepted
//     click anywhere in the game is ignored;
//   - around an accepted click's action the game's hooks run: before it (set
//     the pending click sound), after it (play the pending sound).
// The game keeps the time of the last accepted click (it is game state).
#include <functional>
#include <memory>

namespace engine {
class GameObject;
}

namespace Kestrav {

class EventAction;

struct ClickHooks {
  std::function<void(engine::GameObject*)> onBound;  // once, when the object gets its click
  std::function<void()> beforeAction;
  std::function<void()> afterAction;
};

class ClickGuard {
 public:
  static constexpr double kMinimumInterval = 0.5;

  static void AddEventClick(engine::GameObject* object, std::shared_ptr<EventAction> action, float& lastClickTime,
                            ClickHooks hooks);
};

}  // namespace Kestrav
