#pragma once
// Free memory as the device reports it. On the desktop this is the kernel's
// MemAvailable (/proc/meminfo); none where the system does not say.
#include <cstdint>
#include <optional>

namespace services {

std::optional<int64_t> AvailableMemoryBytes();

}  // namespace services
