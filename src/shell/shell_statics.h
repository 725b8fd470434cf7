#pragma once
// The mutable statics of the shell folder, registered with the game session.
namespace hexpop {

class SessionStatics;

void RegisterShellStatics(SessionStatics& statics);

}  // namespace hexpop
