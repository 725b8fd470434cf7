#pragma once
// The one tagged value that crosses the reflection registry: null, 32-bit
// float, 32-bit int, bool, string, colour, list, string-keyed dictionary,
// object reference, type reference, callable. Lists and dictionaries are
// shared references, so two values can hold "the same list".
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/object.h"

namespace engine {

class TypeInfo;
class MethodInfo;
class Value;

using List = std::vector<Value>;
using Dict = std::map<std::string, Value, std::less<>>;
using ListPtr = std::shared_ptr<List>;
using DictPtr = std::shared_ptr<Dict>;

// A reference to a reflected object. Weak by default (tests empty once the
// object is destroyed); `keep` additionally owns heap objects that only
// values refer to (records made for a list, for example).
struct ObjectRef {
  std::shared_ptr<LifeToken> life;
  std::shared_ptr<Object> keep;

  Object* get() const { return life ? life->object : nullptr; }
  bool operator==(const ObjectRef& o) const { return get() == o.get(); }
};

// A method bound to its target (no target for a static method).
struct Callable {
  const MethodInfo* method = nullptr;
  ObjectRef target;
  bool operator==(const Callable& o) const { return method == o.method && target == o.target; }
};

enum class ValueKind : uint8_t { Null, Float, Int, Bool, String, Color, List, Dict, Object, Type, Callable };

const char* ValueKindName(ValueKind kind);  // "null", "float", "int", ...

class Value {
 public:
  Value() = default;
  Value(std::nullptr_t) {}
  Value(float v) : data_(v) {}
  Value(double v) : data_(float(v)) {}
  Value(int32_t v) : data_(v) {}
  Value(bool v) : data_(v) {}
  Value(std::string v) : data_(std::move(v)) {}
  Value(const char* v) : data_(std::string(v)) {}
  Value(std::string_view v) : data_(std::string(v)) {}
  Value(Color v) : data_(v) {}
  Value(ListPtr v) : data_(std::move(v)) {}
  Value(DictPtr v) : data_(std::move(v)) {}
  Value(ObjectRef v) : data_(std::move(v)) {}
  Value(const TypeInfo* v) : data_(v) {}
  Value(Callable v) : data_(std::move(v)) {}

  // A weak reference to a live object (null when `object` is null).
  static Value FromObject(const Object* object);
  // A reference that also keeps the object alive.
  static Value FromShared(std::shared_ptr<Object> object);
  static Value NewList(List items = {});
  static Value NewDict(Dict items = {});

  ValueKind kind() const { return ValueKind(data_.index()); }
  bool IsNull() const;  // null, or an object reference whose object is gone
  bool IsNumber() const { return kind() == ValueKind::Float || kind() == ValueKind::Int; }
  bool Is(ValueKind k) const { return kind() == k; }

  // Unchecked accessors: the caller has tested kind() first.
  float AsFloat() const { return std::get<float>(data_); }
  int32_t AsInt() const { return std::get<int32_t>(data_); }
  bool AsBool() const { return std::get<bool>(data_); }
  const std::string& AsString() const { return std::get<std::string>(data_); }
  Color AsColor() const { return std::get<Color>(data_); }
  const ListPtr& AsList() const { return std::get<ListPtr>(data_); }
  const DictPtr& AsDict() const { return std::get<DictPtr>(data_); }
  const ObjectRef& AsObjectRef() const { return std::get<ObjectRef>(data_); }
  Object* AsObject() const { return kind() == ValueKind::Object ? AsObjectRef().get() : nullptr; }
  template <class T>
  T* AsObjectOf() const { return dynamic_cast<T*>(AsObject()); }
  const TypeInfo* AsType() const { return std::get<const TypeInfo*>(data_); }
  const Callable& AsCallable() const { return std::get<Callable>(data_); }

  // A number as float (int widened); 0 for anything else.
  float ToFloat() const;

  // Same kind and same content; lists, dictionaries and objects by identity.
  bool operator==(const Value& other) const;

 private:
  std::variant<std::monostate, float, int32_t, bool, std::string, Color, ListPtr, DictPtr, ObjectRef,
               const TypeInfo*, Callable>
      data_;
};

}  // namespace engine
