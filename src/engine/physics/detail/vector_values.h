#pragma once
// 2D vectors as they travel through reflection: a list [x, y]. Data may also
// give a dictionary {"x": .., "y": ..}. Anything else is reported to the
// caller, who logs it with its own context.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/value.h"

namespace engine {
class Component;
}

namespace engine::detail {

Value Vec2ToValue(Vec2 v);
std::optional<Vec2> Vec2FromValue(const Value& v);

Value Vec2ListToValue(const std::vector<Vec2>& points);
// None when the value is not a list or any item is not a vector.
std::optional<std::vector<Vec2>> Vec2ListFromValue(const Value& v);

// Logs "<Type>.<field> on '<object>' expects <expected>, got <kind>"; the field keeps its value.
void LogBadFieldValue(std::string_view type, std::string_view field, const Component& owner,
                      std::string_view expected, const Value& got);
// The owner's object name for messages; the loader may set fields before attaching.
std::string OwnerName(const Component& component);

}  // namespace engine::detail
