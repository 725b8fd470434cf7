#pragma once
// What runs around the first scene, in this order:
//   RegisterGameTypes    every layer's reflection tables (app/game_types.h)
//   BeforeFirstScene     the global view model (restores stored fields), the
//                        language table, the resource cache's scene hook,
//                        the console commands
//   (first scene loads)  States.Initialize: the items and products tables and
//                        the panel hook; Utils.Initialize: the scene chain,
//                        frame rate, screen sleep; the console overlay when on
//   (first map or game)  the recovery of unfinished store purchases
// Both play and scripted sessions go through here, so a script sees the game
// exactly as a player does.
namespace hexpop {

// keepFirstScene: the first scene was asked for by name (--scene) and stays
// even when it is not one of the game's three.
void BeforeFirstScene(bool keepFirstScene = false);
// Lets the scripted driver's `expect` read binding expressions over the
// global view model, with every mirrored field read fresh.
void UseBindingExpressionsInScripts();

}  // namespace hexpop
