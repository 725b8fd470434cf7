/*
 * Implements lookups over type records and the registry that owns them. Member searches start at
 * the type itself and follow the base chain, so a nearer member hides an inherited one of the same
 * name. The registry's name and list indexes hold plain pointers to records owned by its type
 * vector, so a record must stay there as long as the registry lives.
 */
#include "engine/core/reflection.h"

#include <cassert>

namespace engine {

const Attribute* AttributeList::Find(std::string_view name) const {
  for (const Attribute& a : items_)
    if (a.name == name) return &a;
  return nullptr;
}

namespace {

const FieldInfo* FindIn(const std::vector<std::unique_ptr<FieldInfo>>& list, std::string_view n) {
  for (const auto& f : list)
    if (f->name == n) return f.get();
  return nullptr;
}

}  // namespace

const FieldInfo* TypeInfo::FindField(std::string_view n) const {
  for (const TypeInfo* t = this; t; t = t->base)
    if (const FieldInfo* f = FindIn(t->fields, n)) return f;
  return nullptr;
}

const FieldInfo* TypeInfo::FindProperty(std::string_view n) const {
  for (const TypeInfo* t = this; t; t = t->base)
    if (const FieldInfo* f = FindIn(t->properties, n)) return f;
  return nullptr;
}

const MethodInfo* TypeInfo::FindMethod(std::string_view n) const {
  // Each type's methods are searched backwards before its base is tried, so a derived method wins
  // over an inherited one even if it was registered earlier.
  for (const TypeInfo* t = this; t; t = t->base)
    for (auto it = t->methods.rbegin(); it != t->methods.rend(); ++it)
      if ((*it)->name == n) return it->get();
  return nullptr;
}

std::vector<const MethodInfo*> TypeInfo::FindMethods(std::string_view n) const {
  // Within a type this keeps declaration order, so with repeated names the first entry is not the
  // one FindMethod picks.
  std::vector<const MethodInfo*> out;
  for (const TypeInfo* t = this; t; t = t->base)
    for (const auto& m : t->methods)
      if (m->name == n) out.push_back(m.get());
  return out;
}

std::optional<int32_t> TypeInfo::FindEnumValue(std::string_view n) const {
  for (const auto& [name, v] : enumValues)
    if (name == n) return v;
  return std::nullopt;
}

std::string_view TypeInfo::EnumName(int32_t v) const {
  // When constants share a value, the first declared gives the name; the view points into the
  // record's own string.
  for (const auto& [name, value] : enumValues)
    if (value == v) return name;
  return {};
}

bool TypeInfo::IsA(const TypeInfo* other) const {
  // A type counts as its own kind, and a null argument gives false because the loop ends before
  // comparing null.
  for (const TypeInfo* t = this; t; t = t->base)
    if (t == other) return true;
  return false;
}

Registry& Reflection() {
  static Registry registry;
  return registry;
}

// Fills the slots directly: TypeOf would call Reflection() again while its static is still being
// built.
Registry::Registry() {
  // Primitive names follow the runtime names that messages print ("Int32").
  TypeSlot<bool>::info = Add("Boolean", TypeKind::Primitive, ValueKind::Bool, Assembly::Engine);
  TypeSlot<int32_t>::info = Add("Int32", TypeKind::Primitive, ValueKind::Int, Assembly::Engine);
  TypeSlot<float>::info = Add("Single", TypeKind::Primitive, ValueKind::Float, Assembly::Engine);
  TypeSlot<std::string>::info = Add("String", TypeKind::Primitive, ValueKind::String, Assembly::Engine);
  TypeSlot<Color>::info = Add("Color", TypeKind::Primitive, ValueKind::Color, Assembly::Engine);
  value_ = TypeSlot<Value>::info = Add("Object", TypeKind::Primitive, ValueKind::Null, Assembly::Engine);
  // Has no TypeSlot, so it is reached through DictType() or by name.
  dict_ = Add("Dictionary", TypeKind::Dict, ValueKind::Dict, Assembly::Engine);
}

TypeInfo* Registry::Add(std::string name, TypeKind kind, ValueKind valueKind, Assembly assembly) {
  // A known name returns its record untouched, and the other arguments are ignored.
  if (auto it = byName_.find(name); it != byName_.end()) return it->second;
  auto t = std::make_unique<TypeInfo>();
  t->name = std::move(name);
  t->typeKind = kind;
  t->valueKind = valueKind;
  t->assembly = assembly;
  // Taken before the push, so it equals the index in types_: Boolean gets 0, Int32 gets 1.
  t->order = types_.size();
  TypeInfo* raw = t.get();
  // The parameter was moved from above, so the key comes from the record.
  byName_[raw->name] = raw;
  types_.push_back(std::move(t));
  return raw;
}

const TypeInfo* Registry::Find(std::string_view name) const {
  auto it = byName_.find(std::string(name));
  return it == byName_.end() ? nullptr : it->second;
}

const TypeInfo* Registry::ListOf(const TypeInfo* element) {
  if (auto it = lists_.find(element); it != lists_.end()) return it->second;
  // An unregistered element arrives as null and gives "List<?>", one record shared by all such
  // elements; Int32 gives "List<Int32>".
  TypeInfo* t = Add("List<" + (element ? element->name : std::string("?")) + ">", TypeKind::List,
                    ValueKind::List, Assembly::Engine);
  t->element = element;
  lists_[element] = t;
  return t;
}

}  // namespace engine
