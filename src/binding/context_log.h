#pragma once
// Binding messages name the scene object they concern beside the message
// text, not inside it: "<message>  (at 'Canvas/Panel/Title')".
#include <string>
#include <string_view>

#include "engine/core/log.h"

namespace engine {
class GameObject;
}

namespace Kestrav {

// The object's path from its root, "" for none.
std::string ObjectPath(const engine::GameObject* object);
void LogWithContext(engine::LogLevel level, std::string_view text, const engine::GameObject* context);

}  // namespace Kestrav
