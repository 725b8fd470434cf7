#pragma once
// Registers the board's reflected types (enums and components), in
// declaration order, so scenes and templates can make them by name.
namespace engine {
class Registry;
}

namespace hexpop {

void RegisterBoardTypes(engine::Registry& r);

}  // namespace hexpop
