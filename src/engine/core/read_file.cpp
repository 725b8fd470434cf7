/*
 * Reads a file's bytes unchanged through stdio, in 64 KiB chunks, and reports failures by return
 * value.
 */
#include "engine/core/read_file.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>

namespace engine {

std::optional<std::string> ReadWholeFile(const std::filesystem::path& file, std::string& reason) {
  std::error_code error;
  // The error_code overload does not throw; if the check itself fails, fopen goes on to report the
  // reason.
  if (std::filesystem::is_directory(file, error)) {
    reason = "is a directory";
    return std::nullopt;
  }
  // stdio rather than a stream: its errors are return values, never exceptions.
  std::unique_ptr<FILE, int (*)(FILE*)> in(std::fopen(file.c_str(), "rb"), std::fclose);
  if (!in) {
    reason = std::strerror(errno);
    return std::nullopt;
  }
  std::string bytes;
  char chunk[1 << 16];
  while (size_t n = std::fread(chunk, 1, sizeof chunk, in.get())) bytes.append(chunk, n);
  // fread returns 0 both at the end and on an error; without this check a partial read would pass
  // for the whole file.
  if (std::ferror(in.get())) {
    reason = std::strerror(errno);
    return std::nullopt;
  }
  return bytes;
}

}  // namespace engine
