/*
 * Reads a member or element by key, choosing the lookup by the kind of the source: dictionary,
 * list, type or object. Failed lookups end in a null value, except that an unknown name on an
 * enumeration type throws an EvalError.
 */
#include "binding/member_access.h"

#include "binding/conversions.h"
#include "binding/errors.h"
#include "engine/core/reflection.h"

namespace Kestrav {

using engine::Value;
using engine::ValueKind;

namespace {

Value DictEntry(const engine::Dict& dict, const Value& key) {
  if (!key.Is(ValueKind::String)) return Value();
  auto it = dict.find(key.AsString());
  return it == dict.end() ? Value() : it->second;
}

Value ListElement(const engine::List& list, const Value& key) {
  std::optional<int32_t> index = RoundToEven(ToNumber(key));
  // A key of 2.5 reads element 2 and 3.5 reads element 4. The negative test must come before the
  // cast to size_t, which would turn -1 into a huge index.
  if (!index || *index < 0 || size_t(*index) >= list.size()) return Value();
  return list[size_t(*index)];
}

// A field of that name, else a property, either static or of the instance.
Value ReadMember(const engine::TypeInfo* type, engine::Object* target, std::string_view name) {
  // A null target means access through the type. A field whose isStatic does not match is passed
  // over, so a property of the same name can still be found.
  const bool isStatic = target == nullptr;
  if (const engine::FieldInfo* f = type->FindField(name); f && f->isStatic == isStatic) return f->Get(target);
  if (const engine::FieldInfo* p = type->FindProperty(name); p && p->isStatic == isStatic) return p->Get(target);
  return Value();
}

Value TypeMember(const engine::TypeInfo* type, std::string_view name) {
  if (type->typeKind != engine::TypeKind::Enum) return ReadMember(type, nullptr, name);
  if (std::optional<int32_t> v = type->FindEnumValue(name)) return Value(*v);
  throw EvalError("'" + std::string(name) + "' is not a value of the enumeration '" + type->name + "'");
}

}  // namespace

Value GetMember(const Value& source, const Value& key) {
  switch (source.kind()) {
    case ValueKind::Dict: return DictEntry(*source.AsDict(), key);
    case ValueKind::List: return ListElement(*source.AsList(), key);
    default: break;
  }
  if (!key.Is(ValueKind::String)) return Value();
  const std::string& name = key.AsString();
  if (source.Is(ValueKind::Type)) return source.AsType() ? TypeMember(source.AsType(), name) : Value();
  engine::Object* object = source.AsObject();
  const engine::TypeInfo* type = object ? object->GetTypeInfo() : nullptr;
  return type ? ReadMember(type, object, name) : Value();
}

}  // namespace Kestrav
