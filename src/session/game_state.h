#pragma once
// GameState: the phase of play (held by GamePhase, read as Utils::gameStatus).
#include <cstdint>
#include <string_view>

namespace hexpop {

// Shots are accepted only in Playing; map level buttons react only in Map.
enum class GameState : int32_t { Map = 0, Ready = 1, Playing = 2, Shooting = 3, Failed = 4, Win = 5 };

inline constexpr int kGameStateCount = 6;

// "Map", "Ready", ...; "?" for a value outside the enum.
std::string_view GameStateName(GameState state);

}  // namespace hexpop
