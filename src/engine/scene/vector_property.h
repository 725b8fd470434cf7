#pragma once
// Vector members of components as reflected properties, in the list form data
// writes them in (engine/core/vector_value.h). A value of another shape is
// logged with the owner's name and the member keeps its value, so one broken
// field in a template does not move or resize the object.
#include <string>
#include <string_view>
#include <utility>

#include "engine/core/reflection.h"
#include "engine/core/vector_value.h"
#include "engine/scene/component.h"

namespace engine {

// Logs "<Type>.<field> on '<object>' expects <expected>, got <kind>; the field keeps its value".
void LogBadFieldValue(std::string_view type, std::string_view field, const Component& owner,
                      std::string_view expected, const Value& got);

template <class T, class Get, class Set>
void Vec2Property(TypeBuilder<T>& b, const char* type, std::string name, Get get, Set set) {
  b.Property(
      name, [get](T& t) { return VectorValue(Vec2(get(t))); },
      [set, type, name](T& t, const Value& v) {
        if (auto p = ReadVec2(v))
          set(t, *p);
        else
          LogBadFieldValue(type, name, t, "[x, y]", v);
      });
}

// A plain Vec2 data member as a property.
template <class T>
void Vec2Field(TypeBuilder<T>& b, const char* type, std::string name, Vec2 T::*member) {
  Vec2Property(
      b, type, std::move(name), [member](T& t) { return t.*member; }, [member](T& t, Vec2 v) { t.*member = v; });
}

}  // namespace engine
