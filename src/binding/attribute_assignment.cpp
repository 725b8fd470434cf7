/*
 * Resolves an attribute name to a method or a settable member when the binding attaches, then
 * passes the script's value to it on each dirty update. FindMember picks the member and
 * AttachViewModel derives the parameter types from it. UpdateAssignment then runs Eval, Arguments
 * and ConvertArguments in that order before the call, relying on the types found at attach time.
 */
#include "binding/attribute_assignment.h"

#include <cctype>

#include "binding/context_log.h"
#include "binding/conversions.h"
#include "binding/markup.h"
#include "binding/view_model.h"
#include "engine/core/log.h"
#include "engine/scene/game_object.h"

namespace Kestrav {

using engine::Value;

namespace {

// Derived types match too: a base type's name gives the first component, in the object's order,
// that is of that type or derives from it. An unregistered name gives null.
engine::Component* ComponentNamed(engine::GameObject* object, std::string_view typeName) {
  const engine::TypeInfo* wanted = engine::Reflection().Find(typeName);
  if (!wanted) return nullptr;
  for (const auto& c : object->components()) {
    const engine::TypeInfo* t = c->GetTypeInfo();
    if (t && t->IsA(wanted)) return c.get();
  }
  return nullptr;
}

// Among overloads the first non-static one wins; parameter types play no part in the choice.
const engine::MethodInfo* InstanceMethod(const engine::TypeInfo* type, const std::string& name) {
  for (const engine::MethodInfo* m : type->FindMethods(name))
    if (!m->isStatic) return m;
  return nullptr;
}

std::string TypeNameOf(const Value& v) {
  if (const engine::Object* o = v.AsObject(); o && o->GetTypeInfo()) return o->GetTypeInfo()->name;
  return engine::ValueKindName(v.kind());
}

// Such a parameter takes a value of any kind, so ConvertArguments passes it on unconverted.
bool IsGeneric(const engine::TypeInfo* type) { return !type || type == engine::Reflection().ValueType(); }

}  // namespace

// Tries a registered assignment target first, then on the named receiver a method, a property, a
// field and last a Set method. A missing receiver throws; a receiver without a fitting member
// leaves method and property null, which AttachViewModel logs.
void AttributeAssignment::FindMember() {
  target = nullptr;
  hasTarget = false;
  method = nullptr;
  property = nullptr;
  if ((method = ViewModel::FindAssignmentTarget(attrName))) return;

  const AttributeName name = SplitAttributeName(attrName);
  if (name.component.empty())
    throw EvalError("'" + attrName + "' is no assignment target; a member is named Component.member");
  engine::Object* receiver = nullptr;
  const engine::TypeInfo* type = nullptr;
  // The scene object is not among its own components, so its name is handled before the component
  // search.
  if (name.component == "GameObject") {
    receiver = gameObject();
    type = engine::TypeOf<engine::GameObject>();
  } else if (engine::Component* c = ComponentNamed(gameObject(), name.component)) {
    receiver = c;
    type = c->GetTypeInfo();
  }
  if (!receiver || !type)
    throw EvalError("The object has no component '" + std::string(name.component) + "' for '" + attrName + "'");
  target = receiver;
  // Lets UpdateAssignment tell a receiver that has been destroyed from an assignment target that
  // never had one; target is null in both cases.
  hasTarget = true;
  const std::string member(name.member);
  if ((method = InstanceMethod(type, member))) return;
  // Engine types register the runtime's properties as fields, so there either
  // serves; a plain field of a game script is no target (its setter is).
  for (const engine::FieldInfo* p : {type->FindProperty(member), type->FindField(member)})
    if (p && !p->isStatic && p->set && (p->isProperty || p->owner->assembly != engine::Assembly::Game)) {
      property = p;
      return;
    }
  // For the member color this gives Setcolor, and raising index 3 makes it SetColor. The cast is
  // needed because toupper is undefined for negative char values.
  std::string setter = "Set" + member;
  setter[3] = char(std::toupper(static_cast<unsigned char>(setter[3])));
  method = InstanceMethod(type, setter);
}

bool AttributeAssignment::AttachViewModel() {
  types.clear();
  targetParameter = nullptr;
  isMultipleParameters = false;
  FindMember();
  if (!method && !property) {
    LogWithContext(engine::LogLevel::Error, "[Mvvm] Argument is invalid: '" + attrName + "=" + script + "'",
                   gameObject());
    return false;
  }
  if (property) {
    types.push_back(property->type);
  } else {
    for (const engine::ParamInfo& p : method->params) types.push_back(p.type);
  }
  if (types.empty()) {
    LogWithContext(engine::LogLevel::Error, "Expression \"" + script + "\" has no parameters", gameObject());
    return false;
  }
  // A leading object or component parameter is filled in by Arguments and is not counted as a
  // value. (GameObject, string) leaves 2 - 1 = 1 value, so the script gives it directly;
  // (GameObject, int, int) leaves 2, so the script must give a list.
  const engine::TypeInfo* first = types.front();
  if (first && (first == engine::TypeOf<engine::GameObject>() || first == engine::TypeOf<engine::Component>())) {
    targetParameter = first;
    isMultipleParameters = types.size() - 1 > 1;
  } else {
    isMultipleParameters = types.size() > 1;
  }
  // Runs last, so a binding whose member was not found never registers with a variable.
  return Assignment::AttachViewModel();
}

std::vector<Value> AttributeAssignment::Arguments(const Value& value) const {
  std::vector<Value> arguments;
  if (targetParameter) {
    engine::Component* first = gameObject()->components().empty() ? nullptr : gameObject()->components()[0].get();
    bool wantsObject = targetParameter == engine::TypeOf<engine::GameObject>();
    arguments.push_back(wantsObject ? Value::FromObject(gameObject()) : Value::FromObject(first));
  }
  // A single value parameter takes the value whole, even a list. With several, null adds nothing,
  // so the arguments fall short and ConvertArguments skips the call instead of an error being
  // thrown.
  if (!isMultipleParameters) {
    arguments.push_back(value);
  } else if (value.Is(engine::ValueKind::List)) {
    for (const Value& item : *value.AsList()) arguments.push_back(item);
  } else if (!value.IsNull()) {
    throw EvalError("'" + script + "' must give a list of " + std::to_string(types.size()) + " arguments");
  }
  return arguments;
}

// Converts each value argument to its parameter type. False when one is
// null (or missing): the call is skipped. A failed conversion is logged here
// and thrown on, so the variable's update logs it too.
bool AttributeAssignment::ConvertArguments(std::vector<Value>& arguments) const {
  if (arguments.size() < types.size()) return false;
  // Surplus items are dropped: three arguments for two types keep the first two.
  arguments.resize(types.size());
  // Index 0 is skipped when Arguments has put the object or component there.
  for (size_t i = targetParameter ? 1 : 0; i < types.size(); ++i) {
    // Tested before the null check, so a parameter of the general type does receive null, while
    // for other types null skips the call.
    if (IsGeneric(types[i])) continue;
    if (arguments[i].IsNull()) return false;
    std::optional<Value> converted = ConvertTo(arguments[i], types[i]);
    if (!converted) {
      std::string message = "Error Convert " + ToText(arguments[i]) + ":" + TypeNameOf(arguments[i]) + " to " +
                            types[i]->name + " @" + script;
      LogWithContext(engine::LogLevel::Error, message, gameObject());
      throw EvalError(message);
    }
    arguments[i] = std::move(*converted);
  }
  return true;
}

void AttributeAssignment::UpdateAssignment() {
  // The flag is cleared before the work, so an update that throws is not repeated until something
  // sets the flag again.
  if (!TakeDirty()) return;
  if (hasTarget && !target) {
    engine::Log::Warning("[Mvvm] Variable update error 'GameObject has been destroyed!' at '" + script + "'");
    return;
  }
  if (!method && !property) return;  // not attached
  std::vector<Value> arguments = Arguments(Eval());
  if (!ConvertArguments(arguments)) return;
  // For a registered assignment target the receiver passed on is null, since FindMember returned
  // before setting one.
  if (property)
    property->Set(target.get(), arguments.front());
  else
    method->Invoke(target.get(), arguments);
}

}  // namespace Kestrav
