#pragma once
// A test hook for crash safety: when the environment variable HEXPOP_CRASH_AT
// names a step, the program kills itself (SIGKILL, nothing saved, nothing
// flushed but the log line) the first time it reaches that step. Tests run
// the program with it to prove that a kill at each step loses nothing.
//
//   CrashPoint("purchase.replied");
#include <string_view>

namespace engine {

void CrashPoint(std::string_view step);

}  // namespace engine
