#pragma once
// ValueTraits<T>: how a C++ type crosses the tagged value. To(v) wraps a C++
// value; From(value) unwraps it leniently (numbers convert between int and
// float, anything unfitting gives the type's default). Reflection uses these
// to read and write fields and to call methods.
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/value.h"
#include "engine/core/vector_value.h"

namespace engine {

template <class T, class = void>
struct ValueTraits;

template <>
struct ValueTraits<Value> {
  static Value To(const Value& v) { return v; }
  static Value From(const Value& v) { return v; }
};

template <>
struct ValueTraits<bool> {
  static Value To(bool v) { return Value(v); }
  static bool From(const Value& v) {
    if (v.Is(ValueKind::Bool)) return v.AsBool();
    return v.IsNumber() && v.ToFloat() != 0.f;
  }
};

template <>
struct ValueTraits<int32_t> {
  static Value To(int32_t v) { return Value(v); }
  static int32_t From(const Value& v) {
    if (v.Is(ValueKind::Int)) return v.AsInt();
    if (v.Is(ValueKind::Float)) return int32_t(v.AsFloat());
    if (v.Is(ValueKind::Bool)) return v.AsBool() ? 1 : 0;
    return 0;
  }
};

template <>
struct ValueTraits<float> {
  static Value To(float v) { return Value(v); }
  static float From(const Value& v) { return v.ToFloat(); }
};

template <>
struct ValueTraits<std::string> {
  static Value To(const std::string& v) { return Value(v); }
  static std::string From(const Value& v) { return v.Is(ValueKind::String) ? v.AsString() : std::string(); }
};

template <>
struct ValueTraits<Color> {
  static Value To(Color v) { return Value(v); }
  static Color From(const Value& v) { return v.Is(ValueKind::Color) ? v.AsColor() : Color{}; }
};

// Vectors travel as lists of numbers (see vector_value.h for the shapes read).
template <>
struct ValueTraits<Vec2> {
  static Value To(Vec2 v) { return VectorValue(v); }
  static Vec2 From(const Value& v) { return ReadVec2(v).value_or(Vec2{}); }
};

template <>
struct ValueTraits<Vec3> {
  static Value To(Vec3 v) { return VectorValue(v); }
  static Vec3 From(const Value& v) { return ReadVec3(v).value_or(Vec3{}); }
};

// Enumerations travel as their int value.
template <class E>
struct ValueTraits<E, std::enable_if_t<std::is_enum_v<E>>> {
  static Value To(E v) { return Value(int32_t(v)); }
  static E From(const Value& v) { return E(ValueTraits<int32_t>::From(v)); }
};

// Reflected objects travel as weak references.
template <class T>
struct ValueTraits<T*, std::enable_if_t<std::is_base_of_v<Object, T>>> {
  static Value To(const T* v) { return Value::FromObject(v); }
  static T* From(const Value& v) { return dynamic_cast<T*>(v.AsObject()); }
};

template <class T>
struct ValueTraits<std::shared_ptr<T>, std::enable_if_t<std::is_base_of_v<Object, T>>> {
  static Value To(const std::shared_ptr<T>& v) { return Value::FromShared(v); }
  static std::shared_ptr<T> From(const Value& v) {
    if (!v.Is(ValueKind::Object)) return nullptr;
    return std::dynamic_pointer_cast<T>(v.AsObjectRef().keep);
  }
};

template <class T>
struct ValueTraits<Ref<T>> {
  static Value To(const Ref<T>& v) { return Value::FromObject(v.get()); }
  static Ref<T> From(const Value& v) { return Ref<T>(dynamic_cast<T*>(v.AsObject())); }
};

// A C++ vector becomes a new list of converted items (a copy, not a view).
template <class T>
struct ValueTraits<std::vector<T>> {
  static Value To(const std::vector<T>& v) {
    List items;
    items.reserve(v.size());
    for (const T& item : v) items.push_back(ValueTraits<T>::To(item));
    return Value::NewList(std::move(items));
  }
  static std::vector<T> From(const Value& v) {
    std::vector<T> out;
    if (!v.Is(ValueKind::List)) return out;
    out.reserve(v.AsList()->size());
    for (const Value& item : *v.AsList()) out.push_back(ValueTraits<T>::From(item));
    return out;
  }
};

template <class T>
Value ToValue(const T& v) {
  return ValueTraits<std::remove_cvref_t<T>>::To(v);
}

template <class T>
std::remove_cvref_t<T> FromValue(const Value& v) {
  return ValueTraits<std::remove_cvref_t<T>>::From(v);
}

}  // namespace engine
