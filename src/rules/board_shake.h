#pragma once
// A short sideways shake of the board container after a big drop.
namespace engine {
class GameObject;
class Object;
}  // namespace engine

namespace hexpop {

// Drops of this many balls or more shake the board.
inline constexpr int kShakingDrop = 8;

// Swings the container's local x a few times, each swing smaller, and ends
// at exactly 0. The tweens belong to `owner`, not to the container, so a
// scroll that stops the container's own tweens (MoveLevelDown) leaves the
// shake running and the board never stays off-centre.
void ShakeBoard(engine::GameObject* container, const engine::Object* owner);

}  // namespace hexpop
