#pragma once
// The game's one session, as the app, the scripted driver and the tests open
// it. The first call registers every mutable static of the game folders with
// the session and plugs in the level flow; every call then puts them all
// back to their start values and the phase to Map.
namespace hexpop {

class GameSession;

GameSession& OpenGameSession();

}  // namespace hexpop
