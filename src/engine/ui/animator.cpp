/*
 * Copies stored float parameters into reflected component properties. LateUpdate hands the
 * bindings to Apply one by one, and Apply looks up target, component and property by name on each
 * call, so objects may come and go between frames. A failed binding sets its flag in warned_,
 * which LateUpdate checks, so it is not tried again until SetBindings installs a new list.
 */
#include "engine/ui/animator.h"

#include "engine/core/log.h"
#include "engine/scene/game_object.h"

namespace engine {
namespace {

std::string StringAt(const Dict& d, const char* key) {
  auto it = d.find(key);
  return it != d.end() && it->second.Is(ValueKind::String) ? it->second.AsString() : std::string();
}

}  // namespace

void Animator::SetFloat(std::string name, float value) { parameters_[std::move(name)] = value; }

float Animator::GetFloat(std::string name) const {
  auto it = parameters_.find(name);
  return it == parameters_.end() ? 0.f : it->second;
}

void Animator::SetBindings(const Value& bindings) {
  if (!bindings.Is(ValueKind::List)) {
    Log::Error(std::string("Animator.bindings: expected a list, found a ") + ValueKindName(bindings.kind()));
    return;
  }
  bindings_ = bindings;
  // Flags match bindings by index, so they are rebuilt with the list; that also gives bindings
  // that failed before another try.
  warned_.assign(bindings.AsList()->size(), false);
}

void Animator::LateUpdate() {
  const List& list = *bindings_.AsList();
  for (size_t i = 0; i < list.size(); ++i) {
    if (i < warned_.size() && warned_[i]) continue;
    Apply(i, list[i]);
  }
}

void Animator::Apply(size_t index, const Value& binding) {
  auto fail = [&](const std::string& why) {
    Log::Error("Animator on \"" + gameObject()->name() + "\": " + why);
    if (index < warned_.size()) warned_[index] = true;
  };
  if (!binding.Is(ValueKind::Dict)) return fail("a binding must be a dictionary");
  const Dict& d = *binding.AsDict();
  std::string parameter = StringAt(d, "parameter"), path = StringAt(d, "path");
  std::string componentName = StringAt(d, "component"), property = StringAt(d, "property");
  if (!HasParameter(parameter)) return;  // not set yet: the target keeps its own value
  GameObject* target = path.empty() ? gameObject() : gameObject()->Find(path);
  if (!target) return fail("no child \"" + path + "\"");
  for (const auto& c : target->components()) {
    const TypeInfo* t = c->GetTypeInfo();
    // The first component whose type name matches exactly settles the binding, since both outcomes
    // below return; a second one of the same type is not written.
    if (!t || t->name != componentName) continue;
    const FieldInfo* f = t->FindProperty(property);
    // A property wins over a field of the same name, so its setter runs.
    if (!f) f = t->FindField(property);
    if (f && f->Set(c.get(), Value(GetFloat(parameter)))) return;
    return fail(componentName + " has no writable \"" + property + "\"");
  }
  fail("no " + componentName + " on \"" + target->name() + "\"");
}

void ReflectAnimator(Registry& r) {
  r.Class<Animator>("Animator", Assembly::Engine).Base<Component>()
      .Property("enabled", &Component::enabled, &Component::SetEnabled)
      .Property("bindings", &Animator::bindings, &Animator::SetBindings)
      .Method("SetFloat", &Animator::SetFloat, {"name", "value"})
      .Method("GetFloat", &Animator::GetFloat, {"name"});
}

}  // namespace engine
