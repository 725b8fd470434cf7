/*
 * Converts 2D vectors and lists of them to and from reflection values, and logs values that do not
 * fit. The readers return none on bad data and log nothing themselves, so the caller can name the
 * type, field and object in the message.
 */
#include "engine/physics/detail/vector_values.h"

#include <string>

#include "engine/core/log.h"
#include "engine/scene/game_object.h"

namespace engine::detail {

Value Vec2ToValue(Vec2 v) { return Value::NewList({Value(v.x), Value(v.y)}); }

// A list must hold exactly two numbers, so [1, 2, 3] gives none. A dictionary needs numeric x and
// y, and its other keys are ignored.
std::optional<Vec2> Vec2FromValue(const Value& v) {
  if (v.Is(ValueKind::List)) {
    const List& items = *v.AsList();
    if (items.size() == 2 && items[0].IsNumber() && items[1].IsNumber())
      return Vec2{items[0].ToFloat(), items[1].ToFloat()};
    return std::nullopt;
  }
  if (v.Is(ValueKind::Dict)) {
    const Dict& d = *v.AsDict();
    auto x = d.find("x"), y = d.find("y");
    if (x != d.end() && y != d.end() && x->second.IsNumber() && y->second.IsNumber())
      return Vec2{x->second.ToFloat(), y->second.ToFloat()};
  }
  return std::nullopt;
}

Value Vec2ListToValue(const std::vector<Vec2>& points) {
  List items;
  items.reserve(points.size());
  for (Vec2 p : points) items.push_back(Vec2ToValue(p));
  return Value::NewList(std::move(items));
}

std::optional<std::vector<Vec2>> Vec2ListFromValue(const Value& v) {
  if (!v.Is(ValueKind::List)) return std::nullopt;
  std::vector<Vec2> out;
  out.reserve(v.AsList()->size());
  for (const Value& item : *v.AsList()) {
    auto p = Vec2FromValue(item);
    // One bad item rejects the whole list, so a caller never gets a shortened set of points. An
    // empty list is valid and gives an empty vector.
    if (!p) return std::nullopt;
    out.push_back(*p);
  }
  return out;
}

std::string OwnerName(const Component& component) {
  return component.gameObject() ? component.gameObject()->name() : std::string("(not attached)");
}

void LogBadFieldValue(std::string_view type, std::string_view field, const Component& owner,
                      std::string_view expected, const Value& got) {
  // This only reports: the field keeps its value because the caller returns without setting it.
  Log::Error(std::string(type) + "." + std::string(field) + " on '" + OwnerName(owner) + "' expects " +
             std::string(expected) + ", got " + ValueKindName(got.kind()) + "; the field keeps its value");
}

}  // namespace engine::detail
