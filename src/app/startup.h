#pragma once
// What runs around the first scene, in this order:
//   RegisterTypes        every layer's reflection tables, bottom layer first
//   BeforeFirstScene     the global view model (restores stored fields), the
//                        language table, the resource cache's scene hook
//   (first scene loads)  States.Initialize: the items and products tables
// Both play and scripted sessions go through here, so a script sees the game
// exactly as a player does.
namespace hexpop {

void RegisterTypes();
void BeforeFirstScene();
// Lets the scripted driver's `expect` read binding expressions over the
// global view model, with every mirrored field read fresh.
void UseBindingExpressionsInScripts();

}  // namespace hexpop
