/*
 * Turns vectors into number lists and back; the readers return nothing for a wrong shape, so a
 * property setter can log it and leave the member alone.
 */
#include "engine/render/detail/vector_value.h"

namespace engine::render_detail {

Value ListOf(Vec2 v) { return Value::NewList({Value(v.x), Value(v.y)}); }
Value ListOf(Vec3 v) { return Value::NewList({Value(v.x), Value(v.y), Value(v.z)}); }

namespace {
std::optional<float> NumberAt(const List& l, size_t i) {
  // Checking the length first keeps a short list from being read past its end.
  if (i >= l.size() || !l[i].IsNumber()) return std::nullopt;
  return l[i].ToFloat();
}
}  // namespace

std::optional<Vec2> ReadVec2(const Value& v) {
  if (!v.Is(ValueKind::List) || !v.AsList()) return std::nullopt;
  auto x = NumberAt(*v.AsList(), 0), y = NumberAt(*v.AsList(), 1);
  if (!x || !y) return std::nullopt;
  return Vec2{*x, *y};
}

std::optional<Vec3> ReadVec3(const Value& v) {
  auto xy = ReadVec2(v);
  if (!xy) return std::nullopt;
  // ReadVec2 has already shown that the list exists; a z that is missing or not a number becomes
  // 0.
  return Vec3{xy->x, xy->y, NumberAt(*v.AsList(), 2).value_or(0.f)};
}

void LogBadVector(const char* type, const std::string& member, const Value& v) {
  Log::Error(std::string(type) + "." + member + ": expected a list of numbers [x, y], found a " +
             ValueKindName(v.kind()) + "; the value is kept");
}

}  // namespace engine::render_detail
