/*
 * Turns vectors into lists of numbers and reads them back. ReadVec3 picks list or dictionary and
 * hands it to ReadComponents, whose NumberAt calls resolve to the matching overload; ReadVec2 and
 * ReadVec2List build on that.
 */
#include "engine/core/vector_value.h"

namespace engine {

Value VectorValue(Vec2 v) { return Value::NewList({Value(v.x), Value(v.y)}); }
Value VectorValue(Vec3 v) { return Value::NewList({Value(v.x), Value(v.y), Value(v.z)}); }

namespace {

std::optional<float> NumberAt(const List& l, size_t i) {
  if (i >= l.size() || !l[i].IsNumber()) return std::nullopt;
  return l[i].ToFloat();
}

std::optional<float> NumberAt(const Dict& d, const char* key) {
  auto it = d.find(key);
  if (it == d.end() || !it->second.IsNumber()) return std::nullopt;
  return it->second.ToFloat();
}

// Only x and y are required: [1, 2] and [1, 2, "a"] both give (1, 2, 0), while [1] gives nothing.
template <class Items, class Key>
std::optional<Vec3> ReadComponents(const Items& items, Key x, Key y, Key z) {
  auto vx = NumberAt(items, x), vy = NumberAt(items, y);
  if (!vx || !vy) return std::nullopt;
  return Vec3{*vx, *vy, NumberAt(items, z).value_or(0.f)};
}

}  // namespace

std::optional<Vec3> ReadVec3(const Value& v) {
  // A value of kind List can hold a null pointer, so it is tested before the dereference.
  if (v.Is(ValueKind::List) && v.AsList()) return ReadComponents(*v.AsList(), size_t(0), size_t(1), size_t(2));
  if (v.Is(ValueKind::Dict) && v.AsDict()) return ReadComponents(*v.AsDict(), "x", "y", "z");
  return std::nullopt;
}

std::optional<Vec2> ReadVec2(const Value& v) {
  auto p = ReadVec3(v);
  if (!p) return std::nullopt;
  return p->xy();
}

std::optional<std::vector<Vec2>> ReadVec2List(const Value& v) {
  if (!v.Is(ValueKind::List) || !v.AsList()) return std::nullopt;
  std::vector<Vec2> out;
  out.reserve(v.AsList()->size());
  for (const Value& item : *v.AsList()) {
    auto p = ReadVec2(item);
    // One bad item rejects the whole list, while an empty list gives an empty vector.
    if (!p) return std::nullopt;
    out.push_back(*p);
  }
  return out;
}

}  // namespace engine
