// The key/value store's open path on arbitrary file contents: the bytes are
// written as the store file, which is opened, read, changed and saved. A file
// that is not a store is logged and the store lives in memory; a crash, a
// sanitizer report or a hang is a finding.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>

#include "engine/core/log.h"
#include "engine/store/key_value_store.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // One file per fuzzing process, removed when it ends.
  struct ScratchFile {
    std::filesystem::path path;
    ScratchFile() {
      engine::Log::SetStderrLevel(engine::LogLevel::Exception);
      std::filesystem::path dir = std::filesystem::is_directory("/dev/shm") ? "/dev/shm" : std::filesystem::temp_directory_path();
      path = dir / ("hexpop_store_fuzz_" + std::to_string(::getpid()) + ".sqlite");
    }
    ~ScratchFile() {
      std::error_code ignored;
      std::filesystem::remove(path, ignored);
      std::filesystem::remove(path.string() + "-journal", ignored);
    }
  };
  static const ScratchFile scratch;
  const std::filesystem::path& file = scratch.path;
  std::filesystem::remove(file.string() + "-journal");
  if (FILE* out = std::fopen(file.c_str(), "wb")) {
    std::fwrite(data, 1, size, out);
    std::fclose(out);
  }
  engine::KeyValueStore store(file);
  (void)store.GetInt("__mvvm__coin");
  (void)store.GetString("__mvvm__lastLevel");
  (void)store.GetFloat("volume");
  store.SetInt("__mvvm__coin", 7);
  store.Delete("volume");
  (void)store.Save();
  return 0;
}
