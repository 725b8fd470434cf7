#pragma once
// Vectors cross the reflection registry as lists of numbers ([x, y] or
// [x, y, z]), the form scene and template files write them in. These helpers
// declare such properties; a value of the wrong shape is logged and ignored.
#include <optional>
#include <string>

#include "engine/core/log.h"
#include "engine/core/reflection.h"

namespace engine::render_detail {

Value ListOf(Vec2 v);
Value ListOf(Vec3 v);
// A list of 2 (or more) numbers; for Vec3 a missing z is 0.
std::optional<Vec2> ReadVec2(const Value& v);
std::optional<Vec3> ReadVec3(const Value& v);
void LogBadVector(const char* type, const std::string& member, const Value& v);

template <class T, class Get, class Set>
void Vec2Property(TypeBuilder<T>& b, const char* type, std::string name, Get get, Set set) {
  b.Property(
      name, [get](T& t) { return ListOf(Vec2(get(t))); },
      [get, set, type, name](T& t, const Value& v) {
        if (auto p = ReadVec2(v))
          set(t, *p);
        else
          LogBadVector(type, name, v);
      });
}

// A plain Vec2 data member as a property.
template <class T>
void Vec2Field(TypeBuilder<T>& b, const char* type, std::string name, Vec2 T::*member) {
  Vec2Property(
      b, type, std::move(name), [member](T& t) { return t.*member; }, [member](T& t, Vec2 v) { t.*member = v; });
}

}  // namespace engine::render_detail
