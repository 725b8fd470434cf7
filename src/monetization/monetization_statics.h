#pragma once
// The mutable statics of the monetization folder, registered with the game session.
namespace hexpop {

class SessionStatics;

void RegisterMonetizationStatics(SessionStatics& statics);

}  // namespace hexpop
