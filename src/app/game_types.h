#pragma once
// Every reflection table the game runs with, bottom layer first: the scene
// object records, presentation, physics and audio, the state, the board, the
// rules, the shot and the shell. Later tables name earlier types as field
// types, hence the order. Safe to call again (it registers once).
namespace hexpop {

void RegisterGameTypes();

}  // namespace hexpop
