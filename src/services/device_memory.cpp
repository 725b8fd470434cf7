/*
 * Scans Linux's /proc/meminfo for the MemAvailable line and converts its KiB to bytes; a missing
 * file, line or number gives nullopt.
 */
#include "services/device_memory.h"

#include <fstream>
#include <sstream>
#include <string>

namespace services {

std::optional<int64_t> AvailableMemoryBytes() {
  std::ifstream meminfo("/proc/meminfo");
  for (std::string line; std::getline(meminfo, line);) {
    if (!line.starts_with("MemAvailable:")) continue;
    // 13 is the length of "MemAvailable:".
    std::istringstream fields(line.substr(13));
    int64_t kib = 0;
    if (fields >> kib) return kib * 1024;
  }
  return std::nullopt;
}

}  // namespace services
