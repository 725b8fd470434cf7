/*
 * Searches the PATH directories in order for an executable opener program and stops at the first
 * hit.
 */
#include "services/page_opener.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>

namespace services {

bool PageOpener::Available() {
  const char* path = std::getenv("PATH");
  if (!path) return false;
  std::string_view dirs = path;
  while (!dirs.empty()) {
    size_t colon = dirs.find(':');
    std::string_view dir = dirs.substr(0, colon);
    if (!dir.empty()) {
      std::filesystem::path candidate = std::filesystem::path(dir) / kProgram;
      if (access(candidate.c_str(), X_OK) == 0) return true;
    }
    // The last directory has no colon after it; npos + 1 would wrap to 0 and the loop would never
    // end.
    if (colon == std::string_view::npos) break;
    dirs.remove_prefix(colon + 1);
  }
  return false;
}

}  // namespace services
