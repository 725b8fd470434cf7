/*
 * Builds the error line for a property value of the wrong shape; it changes nothing itself, and
 * the calling setter has skipped the assignment.
 */
#include "engine/scene/vector_property.h"

#include "engine/core/log.h"

namespace engine {

void LogBadFieldValue(std::string_view type, std::string_view field, const Component& owner,
                      std::string_view expected, const Value& got) {
  Log::Error(std::string(type) + "." + std::string(field) + " on '" + OwnerName(owner) + "' expects " +
             std::string(expected) + ", got " + ValueKindName(got.kind()) + "; the field keeps its value");
}

}  // namespace engine
