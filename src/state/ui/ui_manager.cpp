/*
 * Creates, finds, opens and closes UIs by name and layer under the live manager's object. Opening
 * reuses an existing child or else loads the template, instantiates it, attaches its ViewModel and
 * script, raises onCreate and only then activates it. The steps are spread over frames, so
 * references are checked again after waits. Failure to create a UI yields a null reference, except
 * in ModelUI, which throws.
 */
#include "state/ui/ui_manager.h"

#include <stdexcept>

#include "binding/view_model.h"
#include "engine/core/log.h"
#include "engine/scene/template.h"
#include "engine/tasks/delay.h"
#include "state/resources_mgr.h"
#include "state/ui/panel_common.h"
#include "state/ui/panel_message.h"
#include "state/ui/ui_tips.h"

namespace hexpop {

using engine::GameObject;
using engine::NextFrame;
using engine::Task;

namespace {

std::string TemplatePath(std::string_view name, std::string_view layout) {
  return "Prefabs/GUI/" + std::string(layout) + "/" + std::string(name);
}

// The game type named like the UI, if the program has one (kept only if it is a
// component).
const engine::TypeInfo* ScriptType(std::string_view name) {
  const engine::TypeInfo* type = engine::Reflection().Find(name);
  // The assembly test keeps an engine type that happens to share the UI's name from being attached
  // as its script.
  return type && type->assembly == engine::Assembly::Game && type->create ? type : nullptr;
}

bool HasComponentOf(const GameObject& object, const engine::TypeInfo* type) {
  for (const auto& c : object.components())
    if (c->GetTypeInfo() && c->GetTypeInfo()->IsA(type)) return true;
  return false;
}

}  // namespace

void UIManager::Awake() { instance_ = this; }

GameObject* UIManager::Layer(std::string_view layout) {
  UIManager* manager = instance();
  return manager ? manager->gameObject()->Find(layout) : nullptr;
}

// The strings are taken by value because the coroutine outlives the call that started it, and
// references to temporaries would dangle.
Task<UIManager::UIRef> UIManager::LoadUI(std::string name, std::string path, UIRef parent) {
  auto original = co_await ResourcesMgr::LoadAsync<engine::Template>(path);
  if (!original) {
    engine::Log::Error("UIManager: no UI template at " + path);
    co_return nullptr;
  }
  co_await NextFrame();
  // The layer may have been destroyed during the load or the awaited frame.
  if (!parent) co_return nullptr;
  UIRef object = engine::Instantiate(original, parent.get());
  if (!object) co_return nullptr;
  // FindUI looks the object up by this name later.
  object->SetName(name);
  // Kept inactive while components are added; PanelCommon starts its show animation when enabled,
  // which has to wait for OpenUI.
  object->SetActive(false);
  co_await NextFrame();
  if (!object) co_return nullptr;
  object->AddComponent<Kestrav::ViewModel>();
  if (const engine::TypeInfo* script = ScriptType(name); script && !HasComponentOf(*object, script)) {
    std::unique_ptr<engine::Object> made = script->create();
    // Ownership passes to the game object only if the created object is a component; otherwise
    // `made` destroys it at the end of the block.
    if (dynamic_cast<engine::Component*>(made.get()))
      object->AddComponent(std::unique_ptr<engine::Component>(static_cast<engine::Component*>(made.release())));
  }
  co_await NextFrame();
  co_return object;
}

Task<UIManager::UIRef> UIManager::CreateUI(std::string name, std::string layout) {
  UIRef parent = Layer(layout);
  if (!parent) {
    engine::Log::Error("UIManager: the UI root has no layer '" + layout + "' for " + name);
    co_return nullptr;
  }
  UIRef object = co_await LoadUI(name, TemplatePath(name, layout), parent);
  if (!object) co_return nullptr;
  // Raised while the UI is still inactive, so a handler can add components and set texts before it
  // is first shown.
  onCreate().Invoke(layout, object.get());
  co_await NextFrame();
  co_return object;
}

GameObject* UIManager::FindUI(std::string_view name, std::string_view layout) {
  GameObject* parent = Layer(layout);
  GameObject* found = parent ? parent->Find(name) : nullptr;
  // An object waiting for destruction counts as absent, so callers create a new one instead of
  // reopening one about to vanish.
  return found && !found->destroyPending() ? found : nullptr;
}

Task<UIManager::UIRef> UIManager::GetOrCreateUI(std::string name, std::string layout) {
  if (GameObject* found = FindUI(name, layout)) co_return UIRef(found);
  co_return co_await CreateUI(std::move(name), std::move(layout));
}

Task<UIManager::UIRef> UIManager::OpenUI(std::string name, std::string layout) {
  UIRef object = co_await GetOrCreateUI(std::move(name), std::move(layout));
  if (object) object->SetActive(true);
  co_return object;
}

void UIManager::CloseUI(std::string_view name, std::string_view layout) { CloseUI(FindUI(name, layout)); }

void UIManager::CloseUI(GameObject* object) {
  if (!object) return;
  if (auto* panel = object->GetComponent<PanelCommon>())
    panel->Close();
  else
    object->SetActive(false);
}

bool UIManager::IsOpen(std::string_view name, std::string_view layout) {
  GameObject* found = FindUI(name, layout);
  // Stays true while a closing panel shrinks, about 0.2 s, because PanelCommon deactivates the
  // object only at the end.
  return found && found->activeSelf();
}

Task<> UIManager::ModelUI(std::string uiName) {
  UIRef object = co_await OpenUI(uiName, std::string(kPanels));
  if (!object) throw std::runtime_error("UIManager: the panel " + uiName + " cannot be opened");
  while (object && object->activeSelf()) co_await NextFrame();
}

Task<> UIManager::ShowMessage(std::string content, std::string title) {
  // The UI name comes from the class: PanelMessage on "Panels" loads
  // "Prefabs/GUI/Panels/PanelMessage".
  engine::Ref<PanelMessage> panel = co_await OpenUI<PanelMessage>(std::string(kPanels));
  if (panel) panel->Show(std::move(content), std::move(title));
}

Task<> UIManager::ShowTips(std::string msg, float duration) {
  // Skips the lookup by name, so a tip still fading is not reused. The object arrives inactive and
  // UITips::Show activates it.
  UIRef object = co_await CreateUI("UITips", std::string(kTop));
  if (!object) co_return;
  // The task from Show is not awaited, so ShowTips completes when the tip starts, not when it
  // disappears.
  if (auto* tips = object->GetComponent<UITips>()) tips->Show(std::move(msg), duration);
}

void ReflectUIManager(engine::Registry& r) {
  r.Class<UIManager>("UIManager", engine::Assembly::Game).Base<engine::Component>();
}

}  // namespace hexpop
