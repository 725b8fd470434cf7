#pragma once
// A scope of named, bindable variables on a scene object. One global scope
// lives on "[GlobalViewModel]" for the whole run; panels, list items and any
// object that carries a ViewModel add scopes, and each looks names up through
// its chain of parent scopes up to the global one.
//
// Game code exposes state with attributes (attributes.h): at start every type
// with "Mvvm" is registered with the global scope (static fields become
// variables mirroring the fields, static methods callables), and a scope that
// wakes registers the game components of its own object the same way. Each
// frame a scope polls one mirrored field (so a field changed by game code
// reaches its views within as many frames as fields are polled) and then
// updates its dirty variables.
//
// Markup scanning (the names of scene objects, see markup.h) also lives here:
// after a scene loads the global scope scans it; a waking scope scans its own
// subtree.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "binding/mvvm_variable.h"
#include "engine/core/reflection.h"
#include "engine/scene/component.h"
#include "engine/tasks/task.h"

namespace engine {
class GameObject;
class Scene;
}  // namespace engine

namespace Kestrav {

struct MarkupAttribute;

class ViewModel final : public engine::Component {
 public:
  ENGINE_REFLECTED(ViewModel)
  // Once at start, before the first scene loads: creates the global scope on
  // a kept object, registers the built-in markup handlers, then every game
  // type carrying "Mvvm" in registration order (restoring stored fields).
  static void Initialize();
  // Ends the run of the framework: destroys the global scope (tests).
  static void Shutdown();
  static ViewModel* global();

  // The handler tables, filled by Register from static methods carrying
  // MvvmAttr / MvvmEvent / MvvmAssignment. A later name replaces an earlier.
  static void Register(const engine::TypeInfo* type);
  static const engine::MethodInfo* FindAttributeHandler(std::string_view name);
  static const engine::MethodInfo* FindEventBinder(std::string_view name);
  static const engine::MethodInfo* FindAssignmentTarget(std::string_view name);

  // Registers a type's members on this scope: static ones with a null
  // target, else the target's instance members. Methods become callables,
  // fields variables that mirror them; stored fields are restored and polled.
  void RegisterMvvm(const engine::TypeInfo* type, engine::Object* target);
  // Restores a stored field from "__mvvm__" + name; text that does not
  // convert is logged and the field keeps its value.
  static void LoadStorage(const engine::FieldInfo& field, engine::Object* target);

  // The first ViewModel on the object or its ancestors, else the global one.
  static ViewModel* FindViewModelInParent(const engine::GameObject* object);
  // The scope above this one (found once); null for the global scope.
  ViewModel* parent();

  // The local variable, created when missing; creating one that a parent
  // scope also has moves the bindings below this scope to the new one.
  std::shared_ptr<MvvmVariable> GetVariable(std::string_view name);
  // The variable of the nearest scope, this one first, that has the name;
  // else a new local one (holding the game type of that name, if any).
  std::shared_ptr<MvvmVariable> GetVariableInParent(std::string_view name);
  std::shared_ptr<MvvmVariable> CreateVariable(std::string_view name);
  // The local variable only; null when missing.
  MvvmVariable* FindLocal(std::string_view name) const;
  std::shared_ptr<MvvmVariable> FindLocalShared(std::string_view name) const;

  void Set(std::string_view name, engine::Value value) { GetVariable(name)->SetValue(std::move(value)); }
  void SetDirty(std::string_view name) { GetVariable(name)->SetDirty(); }
  // Local variables only, no parent walk; null (or false) when missing.
  engine::Value Get(std::string_view name) const;
  bool TryGet(std::string_view name, engine::Value& value) const;
  static void SetGlobal(std::string_view name, engine::Value value) { global()->Set(name, std::move(value)); }
  static engine::Value GetGlobal(std::string_view name) { return global()->Get(name); }
  static std::shared_ptr<MvvmVariable> GetGlobalData(std::string_view name) { return global()->GetVariable(name); }
  // Completes after the variable's next update by this scope.
  engine::Task<void> WhenClean(std::string_view name);

  // Drops every variable (and so every binding); registrations stay listed.
  void DetachAllView();

  // Polled fields: the (field, target) pairs this scope mirrors, one per frame.
  void AddPolledField(const FieldTarget& pair) { mvvmVars2_.push_back(pair); }
  void RemovePolledField(const FieldTarget& pair);
  size_t polledFieldCount() const { return mvvmVars2_.size(); }
  size_t variableCount() const { return variables_.size(); }

  // The (type, target) pairs registered on this scope, in order; the target
  // is null for a static registration.
  struct TypeTarget {
    const engine::TypeInfo* type;
    engine::Ref<engine::Object> target;
    bool isStatic;
  };
  const std::vector<TypeTarget>& mvvmTargets() const { return mvvmTargets_; }

  // The frame step: poll one field, then update every dirty variable.
  void UpdateStep();

  // Markup scanning (view_model_markup.cpp).
  static void OnSceneLoaded(engine::Scene* scene);
  static void AttachViewsInScene(engine::Scene* scene);
  static void AttachViewsInAllScenes();
  void FindAndAttachViews(engine::GameObject* t);
  void Parse(engine::GameObject* node, engine::GameObject* target);
  void ParseView(const MarkupAttribute& match, engine::GameObject* target);
  // Creates or re-uses the binding `name` on the object and attaches it;
  // one that reads no variable (a constant) runs at once.
  static Assignment* AddAssignment(engine::GameObject* object, std::string_view name, std::string_view script);

 protected:
  void Awake() override;
  void Update() override { UpdateStep(); }
  void OnDestroy() override;
  void OnBeforeTransformParentChanged() override { DetachAllView(); }
  void OnTransformParentChanged() override;

 private:
  void RegisterMethods(const engine::TypeInfo* type, engine::Object* target);
  void RegisterFields(const engine::TypeInfo* type, engine::Object* target);
  void AddListeningLinks(MvvmVariable& variable, const engine::AttributeList& attributes);
  void PollOneField();
  void FlushVariables();

  std::vector<FieldTarget> mvvmVars2_;
  std::vector<TypeTarget> mvvmTargets_;
  // In insertion order, with an index by name.
  struct NameHash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>()(s); }
  };
  std::vector<std::shared_ptr<MvvmVariable>> variables_;
  std::unordered_map<std::string, size_t, NameHash, std::equal_to<>> variableIndex_;
  engine::Ref<ViewModel> parent_;
  bool parentFound_ = false;
  size_t varUpdateIndex_ = 0;
};

}  // namespace Kestrav
