/*
 * Adds the scene path of an object to a log message, or logs the bare text without one.
 */
#include "binding/context_log.h"

#include "engine/scene/game_object.h"

namespace Kestrav {

std::string ObjectPath(const engine::GameObject* object) {
  std::string path;
  // Walks up to the root, prepending each name: "Title", then "Panel/Title".
  for (const engine::GameObject* o = object; o; o = o->parent()) path = o->name() + (path.empty() ? "" : "/") + path;
  return path;
}

void LogWithContext(engine::LogLevel level, std::string_view text, const engine::GameObject* context) {
  if (!context) {
    engine::Log::Write(level, text);
    return;
  }
  engine::Log::Write(level, std::string(text) + "  (at '" + ObjectPath(context) + "')");
}

}  // namespace Kestrav
