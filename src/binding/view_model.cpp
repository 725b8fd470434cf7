/*
 * Keeps the named variables of a scope, fills them from reflected methods and fields, and updates
 * the dirty ones each frame. Registration and markup both reach variables by name: GetVariable
 * stays in the scope, while GetVariableInParent climbs through parent() to the global scope.
 * Initialize has to come first, because that climb ends at the global scope and the handler tables
 * shared by the scopes are filled there. Within a scope, the variable list and its name index
 * describe the same set and must change together.
 */
#include "binding/view_model.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "binding/attributes.h"
#include "binding/builtin.h"
#include "binding/context_log.h"
#include "binding/conversions.h"
#include "engine/core/log.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/world.h"
#include "engine/store/key_value_store.h"

namespace Kestrav {

using engine::Assembly;
using engine::Value;

namespace {

// The transparent std::less<> lets FindIn search with a string_view without building a string. The
// method pointers are borrowed from the reflection data, which must outlive the tables.
struct HandlerTables {
  std::map<std::string, const engine::MethodInfo*, std::less<>> mvvmAttrs, mvvmEvents, mvvmAssignments;
};

HandlerTables& Handlers() {
  static HandlerTables tables;
  return tables;
}

engine::Ref<ViewModel>& GlobalScope() {
  static engine::Ref<ViewModel> global;
  return global;
}

// Kept so that OnDestroy of the global scope can end the subscription made in Initialize; 0 stands
// for no subscription.
engine::EventHandle& SceneLoadedSubscription() {
  static engine::EventHandle handle = 0;
  return handle;
}

const engine::MethodInfo* FindIn(const std::map<std::string, const engine::MethodInfo*, std::less<>>& table,
                                 std::string_view name) {
  auto it = table.find(name);
  return it == table.end() ? nullptr : it->second;
}

// The handler name an attribute gives; "" (or none) means the method's own.
std::string HandlerName(const engine::Attribute& a, const engine::MethodInfo& m) {
  if (!a.args.empty() && a.args.front().Is(engine::ValueKind::String) && !a.args.front().AsString().empty())
    return a.args.front().AsString();
  return m.name;
}

// The type and its bases that are game code, base first, so that a derived
// member registered later wins over a base member of the same name.
std::vector<const engine::TypeInfo*> GameTypeChain(const engine::TypeInfo* type) {
  std::vector<const engine::TypeInfo*> chain;
  // The requested type is taken whatever its assembly, but the climb stops at the first base that
  // is not game code. For Derived : Base : Component, with only Component from the engine, the
  // result is Base, Derived.
  for (const engine::TypeInfo* t = type; t && (t == type || t->assembly == Assembly::Game); t = t->base)
    chain.insert(chain.begin(), t);
  return chain;
}

// Strings and lists of strings may be mixed: the arguments "a" and ["b", "c"] give a, b, c. Values
// of other kinds are skipped.
std::vector<std::string> ListenedNames(const engine::Attribute& a) {
  std::vector<std::string> names;
  for (const Value& arg : a.args) {
    if (arg.Is(engine::ValueKind::String)) names.push_back(arg.AsString());
    if (arg.Is(engine::ValueKind::List))
      for (const Value& item : *arg.AsList())
        if (item.Is(engine::ValueKind::String)) names.push_back(item.AsString());
  }
  return names;
}

}  // namespace

// ---- start-up and registration ------------------------------------------

void ViewModel::Initialize() {
  ReflectBinding(engine::Reflection());
  // A repeated call stops here, so there is one global scope and one scene subscription.
  if (global()) return;
  engine::GameObject* holder = engine::GameObject::Create("[GlobalViewModel]");
  holder->DontDestroyOnLoad();
  GlobalScope() = holder->AddComponent<ViewModel>();
  SceneLoadedSubscription() = engine::SceneManager::sceneLoaded().Subscribe(
      [](engine::Scene* scene, engine::LoadSceneMode) { OnSceneLoaded(scene); });
  // Built-in handlers go in before the game types because a later name replaces an earlier one,
  // which lets game code override a built-in handler.
  Register(engine::TypeOf<Builtin>());
  for (const auto& type : engine::Reflection().types())
    if (type->assembly == Assembly::Game && type->attributes.Has(Attributes::kMvvm)) {
      Register(type.get());
      global()->RegisterMvvm(type.get(), nullptr);
    }
}

// The handler tables stay filled; a later Initialize assigns the same names again.
void ViewModel::Shutdown() {
  if (ViewModel* g = global()) engine::World::DestroyImmediate(g->gameObject());
  GlobalScope() = nullptr;
}

ViewModel* ViewModel::global() { return GlobalScope().get(); }

void ViewModel::Register(const engine::TypeInfo* type) {
  if (!type) return;
  HandlerTables& h = Handlers();
  for (const auto& m : type->methods) {
    if (!m->isStatic) continue;
    // A method gets an entry for each matching attribute, so one method can serve under several
    // names or in several tables.
    for (const engine::Attribute& a : m->attributes.items()) {
      if (a.name == Attributes::kMvvmAttr) h.mvvmAttrs[HandlerName(a, *m)] = m.get();
      if (a.name == Attributes::kMvvmEvent) h.mvvmEvents[HandlerName(a, *m)] = m.get();
      if (a.name == Attributes::kMvvmAssignment) h.mvvmAssignments[HandlerName(a, *m)] = m.get();
    }
  }
}

const engine::MethodInfo* ViewModel::FindAttributeHandler(std::string_view name) {
  return FindIn(Handlers().mvvmAttrs, name);
}
const engine::MethodInfo* ViewModel::FindEventBinder(std::string_view name) {
  return FindIn(Handlers().mvvmEvents, name);
}
const engine::MethodInfo* ViewModel::FindAssignmentTarget(std::string_view name) {
  return FindIn(Handlers().mvvmAssignments, name);
}

void ViewModel::RegisterMvvm(const engine::TypeInfo* type, engine::Object* target) {
  if (!type) return;
  // A Ref turns null once its object has gone, so isStatic is stored separately to tell that case
  // from a static registration.
  mvvmTargets_.push_back({type, engine::Ref<engine::Object>(target), target == nullptr});
  for (const engine::TypeInfo* t : GameTypeChain(type)) RegisterMethods(t, target);
  for (const engine::TypeInfo* t : GameTypeChain(type)) RegisterFields(t, target);
}

void ViewModel::RegisterMethods(const engine::TypeInfo* type, engine::Object* target) {
  const bool isStatic = target == nullptr;
  for (const auto& m : type->methods) {
    if (m->isStatic != isStatic) continue;
    std::shared_ptr<MvvmVariable> v = GetVariable(m->name);
    v->SetValue(Value(engine::Callable{m.get(), engine::ObjectRef{target ? target->life() : nullptr, nullptr}}));
    AddListeningLinks(*v, m->attributes);
  }
}

void ViewModel::RegisterFields(const engine::TypeInfo* type, engine::Object* target) {
  const bool isStatic = target == nullptr;
  for (const auto& f : type->fields) {
    if (f->isStatic != isStatic) continue;
    std::shared_ptr<MvvmVariable> v = GetVariable(f->name);
    FieldTarget pair{f.get(), engine::Ref<engine::Object>(target)};
    v->SetReflection(pair);
    AddListeningLinks(*v, f->attributes);
    if (f->attributes.Has(Attributes::kMvvmStorage)) {
      v->KeepStorage();
      // The restored value goes into the field, not the variable; the polled pair added next
      // carries it to the variable in a later UpdateStep.
      LoadStorage(*f, target);
      AddPolledField(pair);
    }
  }
}

void ViewModel::AddListeningLinks(MvvmVariable& variable, const engine::AttributeList& attributes) {
  const engine::Attribute* listening = attributes.Find(Attributes::kMvvmListening);
  if (!listening) return;
  // A name that no scope has yet gets a local variable here, so a member may listen to one
  // registered after it: GetVariable then returns this same object.
  for (const std::string& name : ListenedNames(*listening))
    variable.AddListeningVariable(GetVariableInParent(name).get());
}

void ViewModel::LoadStorage(const engine::FieldInfo& field, engine::Object* target) {
  // A field volume is read from "__mvvm__volume", so renaming a stored field loses sight of its
  // saved value.
  const std::string key = "__mvvm__" + field.name;
  const engine::TypeInfo* type = field.type;
  if (type && type->valueKind == engine::ValueKind::Float) {
    // NAN stands for "nothing stored", since 0 is a legitimate value. It never equals itself,
    // hence the isnan test.
    float stored = engine::Store().GetFloat(key, NAN);
    if (std::isnan(stored)) return;
    engine::Log::Warning("[Mvvm] '" + FormatFloat(stored) + "'");
    field.Set(target, Value(stored));
    return;
  }
  std::string text = engine::Store().GetString(key, "");
  // A stored empty string cannot be told from a missing entry; either way the field keeps its
  // value.
  if (text.empty()) return;
  std::optional<Value> converted = ConvertTo(Value(text), type);
  const std::string typeName = type ? type->name : "Object";
  if (!converted) {
    engine::Log::Exception("FormatException: '" + text + "' is not a valid " + typeName);
    engine::Log::Warning("[Mvvm] Variable read storage error '" + field.name + "' when '" + text + "' convert to '" +
                         typeName + "'");
    return;
  }
  field.Set(target, *converted);
}

// ---- scopes and lookup ---------------------------------------------------

ViewModel* ViewModel::FindViewModelInParent(const engine::GameObject* object) {
  if (object)
    if (ViewModel* found = object->GetComponentInParent<ViewModel>()) return found;
  return global();
}

ViewModel* ViewModel::parent() {
  // Ends every climb through the scopes. Without it the global scope would find itself as its own
  // parent and the loops over parent() would not stop.
  if (this == global()) return nullptr;
  // Found once; looked up again only if that scope has gone.
  if (!parentFound_ || !parent_) {
    // The search starts at the parent object, because starting at this one would find this scope
    // again.
    parent_ = FindViewModelInParent(gameObject() ? gameObject()->parent() : nullptr);
    parentFound_ = true;
  }
  return parent_.get();
}

std::shared_ptr<MvvmVariable> ViewModel::FindLocalShared(std::string_view name) const {
  auto it = variableIndex_.find(name);
  return it == variableIndex_.end() ? nullptr : variables_[it->second];
}

// The pointer owns nothing; use FindLocalShared where the variable must survive a replacement or
// DetachAllView.
MvvmVariable* ViewModel::FindLocal(std::string_view name) const {
  auto it = variableIndex_.find(name);
  return it == variableIndex_.end() ? nullptr : variables_[it->second].get();
}

std::shared_ptr<MvvmVariable> ViewModel::GetVariable(std::string_view name) {
  if (auto local = FindLocalShared(name)) return local;
  std::shared_ptr<MvvmVariable> v = CreateVariable(name);
  // The new local variable shadows a parent's: bindings below this scope move to it.
  for (ViewModel* p = parent(); p; p = p->parent())
    if (MvvmVariable* shadowed = p->FindLocal(name)) {
      // Only the nearest holder is reset, since it already hid the name in scopes further up. If a
      // panel creates "hp" while the global scope has one, the global "hp" is reset.
      shadowed->Reset();
      break;
    }
  return v;
}

std::shared_ptr<MvvmVariable> ViewModel::GetVariableInParent(std::string_view name) {
  for (ViewModel* scope = this; scope; scope = scope->parent())
    if (auto v = scope->FindLocalShared(name)) return v;
  std::shared_ptr<MvvmVariable> v = CreateVariable(name);
  // Reached only after the climb found nothing, so a variable takes precedence over a game type of
  // the same name.
  if (const engine::TypeInfo* type = engine::Reflection().Find(name); type && type->assembly == Assembly::Game)
    v->SetValue(Value(type));
  return v;
}

std::shared_ptr<MvvmVariable> ViewModel::CreateVariable(std::string_view name) {
  auto v = std::make_shared<MvvmVariable>(std::string(name), this);
  if (auto it = variableIndex_.find(name); it != variableIndex_.end()) {
    // A replacement keeps its slot, so the positions stored in the index stay right. Erasing a
    // single element from the list would shift those behind it and break the index.
    variables_[it->second] = v;
  } else {
    // The size is taken before the append, so it is the new element's position: with two variables
    // present, the third gets 2.
    variableIndex_.emplace(std::string(name), variables_.size());
    variables_.push_back(v);
  }
  return v;
}

Value ViewModel::Get(std::string_view name) const {
  const MvvmVariable* v = FindLocal(name);
  return v ? v->GetValue() : Value();
}

// Tells a missing variable from one that holds null; when missing, value is overwritten with null.
bool ViewModel::TryGet(std::string_view name, Value& value) const {
  const MvvmVariable* v = FindLocal(name);
  value = v ? v->GetValue() : Value();
  return v != nullptr;
}

engine::Task<void> ViewModel::WhenClean(std::string_view name) { return GetVariable(name)->WhenClean(); }

void ViewModel::DetachAllView() {
  // Iterates over a copy, which keeps the variables alive and the loop valid even if a Clear
  // reaches back into this scope.
  const auto all = variables_;
  for (const auto& v : all) v->Clear();
  variables_.clear();
  variableIndex_.clear();
  mvvmVars2_.clear();
}

void ViewModel::RemovePolledField(const FieldTarget& pair) {
  auto it = std::find(mvvmVars2_.begin(), mvvmVars2_.end(), pair);
  // Removes one entry; a pair that was added twice stays listed once.
  if (it != mvvmVars2_.end()) mvvmVars2_.erase(it);
}

// ---- component events and the frame step -----------------------------------

void ViewModel::Awake() {
  // A panel's scripts expose their fields and methods to the markup inside it.
  std::vector<engine::Ref<engine::Component>> components(gameObject()->components().begin(),
                                                         gameObject()->components().end());
  // The list holds copied Refs, so registering may change the object's components without
  // upsetting the loop; a component that has gone tests false.
  for (const auto& c : components) {
    if (!c || c.get() == this) continue;
    const engine::TypeInfo* type = c->GetTypeInfo();
    if (type && type->assembly == Assembly::Game) RegisterMvvm(type, c.get());
  }
  // Scanned last, so that names in the markup find the variables just registered.
  FindAndAttachViews(gameObject());
}

void ViewModel::OnDestroy() {
  DetachAllView();
  // Only the global scope owns the scene subscription; other scopes are done once their variables
  // are dropped.
  if (GlobalScope().get() != this) return;
  engine::SceneManager::sceneLoaded().Unsubscribe(SceneLoadedSubscription());
  SceneLoadedSubscription() = 0;
  GlobalScope() = nullptr;
}

void ViewModel::OnTransformParentChanged() { FindAndAttachViews(gameObject()); }

void ViewModel::UpdateStep() {
  // Polling comes first so that a change it picks up can be updated in the same frame.
  PollOneField();
  FlushVariables();
}

void ViewModel::PollOneField() {
  if (mvvmVars2_.empty()) return;
  // The list may have shrunk since the last frame: with the index at 2 and two fields left, 2 % 2
  // restarts at 0. The empty check above keeps the divisor from being zero.
  varUpdateIndex_ %= mvvmVars2_.size();
  // Copied, and the index advanced, before SetValue runs, so neither depends on the list staying
  // unchanged.
  const FieldTarget pair = mvvmVars2_[varUpdateIndex_];
  varUpdateIndex_ = (varUpdateIndex_ + 1) % mvvmVars2_.size();
  if (pair.IsReadable()) GetVariable(pair.field->name)->SetValue(pair.Read());
}

// One pass in list order: a variable made dirty behind the current index waits for the next frame,
// one ahead of it is updated in this pass. An exception ends the pass, and the variables not yet
// reached wait for the next step.
void ViewModel::FlushVariables() {
  try {
    // Updates may add variables to this scope (or drop them all): index, re-read the size.
    for (size_t i = 0; i < variables_.size(); ++i) {
      if (!variables_[i]->isDirty()) continue;
      // This copy keeps the variable alive if its own Update empties the list.
      std::shared_ptr<MvvmVariable> v = variables_[i];
      v->Update();
    }
  } catch (const std::exception& e) {
    LogWithContext(engine::LogLevel::Exception, e.what(), gameObject());
  }
}

}  // namespace Kestrav
