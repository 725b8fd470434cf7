/*
 * Compares every step name with a value read from the environment once, at the first call, and
 * raises SIGKILL on an exact match.
 */
#include "engine/core/crash_point.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace engine {

void CrashPoint(std::string_view step) {
  static const char* chosen = std::getenv("HEXPOP_CRASH_AT");
  if (!chosen || step != chosen) return;
  std::fprintf(stderr, "[crash] killed at %s\n", std::string(step).c_str());
  std::fflush(stderr);
  std::raise(SIGKILL);
}

}  // namespace engine
