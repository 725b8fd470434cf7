#pragma once
// UIManager: popup panels and overlays, made on demand from templates and
// found again by name. It sits on the scene's UI root, whose children
// "Panels" (popups, each with PanelCommon) and "Top" (tips, the resume
// break, the reward display) are the layers. A UI (name, layout) lives at
// the child path layout + "/" + name of the root, comes from the template
// "Prefabs/GUI/" + layout + "/" + name, gets a ViewModel and, when a game
// component type of that name is registered, that script.
//
// Creation takes frames (a load, then one frame per step) and hands back
// the object inactive; opening activates it. A missing template gives null
// and one logged line naming the path; a broken one is logged by the loader.
#include <string>
#include <string_view>

#include "engine/core/event.h"
#include "engine/core/reflection.h"
#include "engine/scene/component.h"
#include "engine/scene/game_object.h"
#include "engine/tasks/task.h"

namespace hexpop {

class SessionStatics;

class UIManager : public engine::Component {
 public:
  ENGINE_REFLECTED(UIManager)
  using UIRef = engine::Ref<engine::GameObject>;

  static constexpr std::string_view kPanels = "Panels";
  static constexpr std::string_view kTop = "Top";

  // The manager that woke last; null when none is alive.
  static UIManager* instance() { return instance_.get(); }
  // Raised for every created UI with (layout, object); States installs the panel hook here.
  static engine::Event<std::string, engine::GameObject*>& onCreate() { return onCreate_; }

  static engine::Task<UIRef> LoadUI(std::string name, std::string path, UIRef parent);
  static engine::Task<UIRef> CreateUI(std::string name, std::string layout);
  static engine::GameObject* FindUI(std::string_view name, std::string_view layout);
  static engine::Task<UIRef> GetOrCreateUI(std::string name, std::string layout);
  static engine::Task<UIRef> OpenUI(std::string name, std::string layout);
  static void CloseUI(std::string_view name, std::string_view layout);
  // Nothing for null; a panel closes with its animation, anything else is deactivated.
  static void CloseUI(engine::GameObject* object);
  static void CloseUI(engine::Component* component) { CloseUI(component ? component->gameObject() : nullptr); }
  static bool IsOpen(std::string_view name, std::string_view layout);
  // Opens the panel and completes once it is closed (inactive). A missing
  // template fails the task.
  static engine::Task<> ModelUI(std::string uiName);
  static engine::Task<> ShowMessage(std::string content, std::string title = "");
  // A new tip each call; it fades out over `duration` and destroys itself.
  static engine::Task<> ShowTips(std::string msg, float duration);

  // The T component of the UI named after T's registered class.
  template <class T>
  static engine::Task<engine::Ref<T>> GetOrCreateUI(std::string layout) {
    UIRef o = co_await GetOrCreateUI(TypeName<T>(), std::move(layout));
    co_return engine::Ref<T>(o ? o->GetComponent<T>() : nullptr);
  }
  template <class T>
  static engine::Task<engine::Ref<T>> OpenUI(std::string layout) {
    UIRef o = co_await OpenUI(TypeName<T>(), std::move(layout));
    co_return engine::Ref<T>(o ? o->GetComponent<T>() : nullptr);
  }

  // The layer object under the live manager's object; null when absent.
  static engine::GameObject* Layer(std::string_view layout);

 protected:
  void Awake() override;

 private:
  template <class T>
  static std::string TypeName() {
    return engine::TypeOf<T>()->name;
  }
  friend void RegisterStateStatics(SessionStatics& statics);
  static inline engine::Ref<UIManager> instance_;
  static inline engine::Event<std::string, engine::GameObject*> onCreate_;
};

void ReflectUIManager(engine::Registry& r);

}  // namespace hexpop
