#pragma once
// The registration table of the rules: their components, and the scene
// fields they add to the game controller. Runs after the board's table.
namespace engine {
class Registry;
}

namespace hexpop {

void RegisterRulesTypes(engine::Registry& r);

}  // namespace hexpop
