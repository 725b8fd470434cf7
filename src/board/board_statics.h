#pragma once
// The mutable statics of the board folder, registered with the game session.
namespace hexpop {

class SessionStatics;

void RegisterBoardStatics(SessionStatics& statics);

}  // namespace hexpop
