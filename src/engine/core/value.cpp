/*
 * Builds tagged values from objects and containers, and answers the questions the tag alone
 * cannot: nullness, widening to float and equality. A reference turns null when its object dies,
 * so IsNull looks through it and equality relies on IsNull.
 */
#include "engine/core/value.h"

namespace engine {

const char* ValueKindName(ValueKind kind) {
  // In ValueKind order, because the kind is the index.
  static const char* const names[] = {"null",   "float", "int",  "bool", "string",  "color",
                                      "list",   "dict",  "object", "type", "callable"};
  return names[size_t(kind)];
}

Value Value::FromObject(const Object* object) {
  if (!object) return Value();
  return Value(ObjectRef{object->life(), nullptr});
}

Value Value::FromShared(std::shared_ptr<Object> object) {
  if (!object) return Value();
  auto life = object->life();
  return Value(ObjectRef{std::move(life), std::move(object)});
}

Value Value::NewList(List items) { return Value(std::make_shared<List>(std::move(items))); }

Value Value::NewDict(Dict items) { return Value(std::make_shared<Dict>(std::move(items))); }

bool Value::IsNull() const {
  if (kind() == ValueKind::Null) return true;
  if (kind() == ValueKind::Object) return AsObjectRef().get() == nullptr;
  return false;
}

float Value::ToFloat() const {
  switch (kind()) {
    case ValueKind::Float: return AsFloat();
    case ValueKind::Int: return float(AsInt());
    default: return 0.f;
  }
}

bool Value::operator==(const Value& other) const {
  // Runs before the kind test so that a reference to a destroyed object equals a plain null,
  // although their kinds differ. Int 1 and Float 1 stay unequal.
  if (IsNull() || other.IsNull()) return IsNull() && other.IsNull();
  if (kind() != other.kind()) return false;
  switch (kind()) {
    case ValueKind::List: return AsList() == other.AsList();
    case ValueKind::Dict: return AsDict() == other.AsDict();
    default: return data_ == other.data_;
  }
}

}  // namespace engine
