#pragma once
// Vectors cross the tagged value as lists of numbers, [x, y] or [x, y, z] —
// the form scene and template files write them in. Data may also give a
// dictionary {"x": .., "y": .., "z": ..}. A missing z is 0; extra items are
// ignored. These readers answer nothing for any other shape, so a caller can
// log the bad value with its own context; ValueTraits<Vec2>/<Vec3> use them
// and fall back to the zero vector.
#include <optional>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/value.h"

namespace engine {

Value VectorValue(Vec2 v);
Value VectorValue(Vec3 v);

std::optional<Vec2> ReadVec2(const Value& v);
std::optional<Vec3> ReadVec3(const Value& v);
// Nothing when the value is not a list or any of its items is not a vector.
std::optional<std::vector<Vec2>> ReadVec2List(const Value& v);

}  // namespace engine
