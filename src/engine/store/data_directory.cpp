/*
 * Picks the directory for the program's files and creates it before returning the path. An
 * override held in one static path wins, else the environment decides. The choice is made afresh
 * on each call, so a new override affects later calls but not paths already handed out.
 */
#include "engine/store/data_directory.h"

#include <cstdlib>
#include <system_error>

#include "engine/core/log.h"

namespace engine {

namespace {

std::filesystem::path& Override() {
  static std::filesystem::path directory;
  return directory;
}

std::filesystem::path XdgDataDirectory() {
  // XDG says a relative XDG_DATA_HOME is invalid and must be ignored.
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && std::filesystem::path(xdg).is_absolute())
    return std::filesystem::path(xdg) / "hexpop";
  if (const char* home = std::getenv("HOME"); home && *home)
    return std::filesystem::path(home) / ".local" / "share" / "hexpop";
  return std::filesystem::current_path() / ".hexpop";
}

}  // namespace

std::filesystem::path DataDirectory() {
  std::filesystem::path directory = Override().empty() ? XdgDataDirectory() : Override();
  std::error_code error;
  // The error_code overload reports failure without throwing; a directory that already exists is
  // no error.
  std::filesystem::create_directories(directory, error);
  if (error) Log::Error("Cannot create the data directory " + directory.string() + ": " + error.message());
  return directory;
}

void SetDataDirectory(std::filesystem::path directory) { Override() = std::move(directory); }

}  // namespace engine
