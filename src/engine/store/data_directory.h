#pragma once
// Where the program keeps what it writes for the user (the key/value store,
// the log, event logs): $XDG_DATA_HOME/hexpop, else ~/.local/share/hexpop.
// `--data-dir` and tests replace it with SetDataDirectory.
#include <filesystem>

namespace engine {

// The directory, created on first use. When it cannot be created the path is
// still returned (and the failure logged); writers then fail on their own.
std::filesystem::path DataDirectory();
// Overrides the XDG choice for the rest of the run (an empty path restores it).
void SetDataDirectory(std::filesystem::path directory);

}  // namespace engine
