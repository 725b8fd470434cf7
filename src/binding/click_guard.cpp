/*
 * Wraps a click action with a minimum interval and hooks, then passes the wrapper to the plain
 * click binder.
 */
#include "binding/click_guard.h"

#include "binding/builtin.h"
#include "binding/context_log.h"
#include "binding/event_action.h"
#include "engine/scene/game_object.h"
#include "engine/time/time.h"
#include "engine/ui/button.h"

namespace Kestrav {

void ClickGuard::AddEventClick(engine::GameObject* object, std::shared_ptr<EventAction> action, float& lastClickTime,
                               ClickHooks hooks) {
  if (!object || !action) return;
  if (object->GetComponent<engine::Button>()) {
    LogWithContext(engine::LogLevel::Error, "按钮被添加了多次事件", object);
    return;
  }
  // The wrapper keeps this pointer, so the float must outlive the button's action.
  float* last = &lastClickTime;  // a static field of the game's state
  auto guarded = std::make_shared<EventAction>([action, last, hooks] {
    const double now = engine::CurrentTime().realtimeSinceStartup;
    // An ignored click leaves the stored time alone: after one at 10.0, 10.3 is dropped and 10.5
    // runs.
    if (now - *last < kMinimumInterval) return;
    *last = float(now);
    if (hooks.beforeAction) hooks.beforeAction();
    action->Invoke();
    if (hooks.afterAction) hooks.afterAction();
  });
  Builtin::AddEventClick(object, guarded);
  if (hooks.onBound) hooks.onBound(object);
}

}  // namespace Kestrav
