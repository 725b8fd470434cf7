#pragma once
// The mutable statics of the state folder, registered with the game session.
namespace hexpop {

class SessionStatics;

void RegisterStateStatics(SessionStatics& statics);

}  // namespace hexpop
