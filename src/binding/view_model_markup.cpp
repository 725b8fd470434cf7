// Markup scanning: how a scope finds the markup nodes of its part of the
// scene and turns their attributes into handler calls and bindings.
#include "binding/attribute_assignment.h"
#include "binding/context_log.h"
#include "binding/event_action.h"
#include "binding/event_assignment.h"
#include "binding/foreach_assignment.h"
#include "binding/markup.h"
#include "binding/view_model.h"
#include "engine/core/log.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "engine/scene/world.h"

namespace Kestrav {

using engine::GameObject;
using engine::Ref;
using engine::Value;

namespace {

std::vector<Ref<GameObject>> ChildrenOf(const GameObject* object) {
  return {object->children().begin(), object->children().end()};
}

bool IsMarkupStart(const GameObject* object) { return object->name().starts_with('<'); }

// Runs the method `method` on every component of `object` that has one.
std::shared_ptr<EventAction> SendMessageAction(GameObject* object, std::string method) {
  Ref<GameObject> receiver(object);
  return std::make_shared<EventAction>([receiver, method] {
    if (!receiver) return;
    if (receiver->SendMessage(method) == 0)
      LogWithContext(engine::LogLevel::Error, "[Mvvm] No component has a method '" + method + "' to call",
                     receiver.get());
  });
}

}  // namespace

void ViewModel::OnSceneLoaded(engine::Scene* scene) { AttachViewsInScene(scene); }

void ViewModel::AttachViewsInScene(engine::Scene* scene) {
  ViewModel* scope = global();
  if (!scope || !scene) return;
  // Roots that carry a scope scanned themselves when they woke.
  std::vector<Ref<GameObject>> roots(scene->roots().begin(), scene->roots().end());
  for (const auto& root : roots)
    if (root && !root->GetComponent<ViewModel>()) scope->FindAndAttachViews(root.get());
}

void ViewModel::AttachViewsInAllScenes() {
  for (engine::Scene* scene : engine::World::Get().scenes()) AttachViewsInScene(scene);
}

void ViewModel::FindAndAttachViews(GameObject* t) {
  Ref<GameObject> self(t);
  const std::vector<Ref<GameObject>> children = ChildrenOf(t);
  for (const auto& child : children) {
    if (!child || !IsMarkupStart(child.get())) continue;
    Parse(child.get(), t);
    if (!self) return;
    // A markup attribute gave t its own scope (as "for" does): the rest of
    // its markup and its subtree belong to that scope.
    if (t != gameObject() && t->GetComponent<ViewModel>()) return;
  }
  for (const auto& child : children)
    if (child && !IsMarkupStart(child.get()) && !child->GetComponent<ViewModel>()) FindAndAttachViews(child.get());
}

void ViewModel::Parse(GameObject* node, GameObject* target) {
  if (!node->activeSelf() || !IsMarkupName(node->name())) return;
  const std::string name = node->name();  // handlers may rename the node
  const std::string_view inner = MarkupInner(name);
  if (std::optional<std::string_view> path = MarkupPath(inner)) {
    GameObject* found = target->Find(*path);
    if (!found) {
      LogWithContext(engine::LogLevel::Error, "[Mvvm] The transform '" + std::string(*path) + "' find failed!",
                     target);
      return;
    }
    target = found;
  }
  Ref<GameObject> aim(target);
  for (const MarkupAttribute& attribute : MarkupAttributes(inner)) {
    if (!aim) return;
    ParseView(attribute, aim.get());
  }
  for (const auto& child : ChildrenOf(node))
    if (child && aim) Parse(child.get(), aim.get());
}

void ViewModel::ParseView(const MarkupAttribute& match, GameObject* target) {
  const std::string name(match.name);
  if (name == "for" && target->GetComponent<ViewModel>()) return;  // list templates and clones keep it inert
  const std::string error = "Parser attribute error: '" + name + "' at '" + std::string(match.text) + "'";
  try {
    if (match.kind == MarkupAttribute::Kind::Expression) {
      AddAssignment(target, name, match.value);
      return;
    }
    const std::string value(match.value);
    if (const engine::MethodInfo* binder = FindEventBinder(name)) {
      Value arguments[] = {Value::FromObject(target), Value::FromShared(SendMessageAction(gameObject(), value))};
      binder->Invoke(nullptr, arguments);
      return;
    }
    if (const engine::MethodInfo* handler = FindAttributeHandler(name)) {
      Value arguments[] = {Value::FromObject(this), Value::FromObject(target), Value(value)};
      handler->Invoke(nullptr, arguments);
      return;
    }
    // Assignment names take {expression} values only.
    LogWithContext(engine::LogLevel::Error, error, target);
  } catch (const std::exception& e) {
    LogWithContext(engine::LogLevel::Exception, e.what(), target);
    LogWithContext(engine::LogLevel::Error, error, target);
  }
}

Assignment* ViewModel::AddAssignment(GameObject* object, std::string_view name, std::string_view script) {
  Assignment* assignment = nullptr;
  for (Assignment* existing : object->GetComponents<Assignment>())
    if (existing->attrName == name) {
      existing->DetachViewModel();
      assignment = existing;
      break;
    }
  if (!assignment) {
    if (name == "for")
      assignment = object->AddComponent<ForeachAssignment>();
    else if (FindEventBinder(name))
      assignment = object->AddComponent<EventAssignment>();
    else
      assignment = object->AddComponent<AttributeAssignment>();
  }
  assignment->attrName = std::string(name);
  assignment->script = std::string(script);
  // A binding that reads no variable would never run again: it runs once now.
  if (assignment->AttachViewModel() && assignment->ReadsNoVariable()) assignment->UpdateAssignment();
  return assignment;
}

}  // namespace Kestrav
