#pragma once
// What runs around the first scene, in this order:
//   RegisterGameTypes    every layer's reflection tables (app/game_types.h)
//   BeforeFirstScene     the global view model (restores stored fields), the
//                        language table, the resource cache's scene hook
//   (first scene loads)  States.Initialize: the items and products tables
// Both play and scripted sessions go through here, so a script sees the game
// exactly as a player does.
namespace hexpop {

void BeforeFirstScene();
// Lets the scripted driver's `expect` read binding expressions over the
// global view model, with every mirrored field read fresh.
void UseBindingExpressionsInScripts();

}  // namespace hexpop
