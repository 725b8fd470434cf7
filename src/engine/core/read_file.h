#pragma once
// Reads a whole file into memory for the loaders and commands that take a
// file by name. A missing file, a directory or a read error gives nullopt and
// the reason ("is a directory", "No such file or directory"); the stream
// exceptions a directory raises never escape.
#include <filesystem>
#include <optional>
#include <string>

namespace engine {

std::optional<std::string> ReadWholeFile(const std::filesystem::path& file, std::string& reason);

}  // namespace engine
