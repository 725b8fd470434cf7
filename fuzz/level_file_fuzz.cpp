// The level reader on arbitrary bytes: the first byte chooses whether the rest
// is a compressed level file (as shipped) or its inflated layout (which
// reaches the record reader far more often than mutated DEFLATE does). Every
// level the file claims is read, up to a bound. Bad data is a LevelFileError
// or a logged false; a crash, a sanitizer report, a hang or an allocation
// beyond the format's limits is a finding.
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "engine/core/log.h"
#include "levelformat/level_data.h"
#include "levelformat/level_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  static const bool quiet = (engine::Log::SetStderrLevel(engine::LogLevel::Exception), true);
  (void)quiet;
  std::span<const uint8_t> body(data + 1, size - 1);
  try {
    // The layout is deflated first: the reader's only way in is a compressed file.
    hexpop::LevelFile file = hexpop::LevelFile::FromCompressed(
        data[0] & 1 ? std::vector<uint8_t>(body.begin(), body.end()) : hexpop::LevelData::CompressBytes(body));
    constexpr int kLevelsRead = 64;
    for (int level = 1; level <= file.levelCount() && level <= kLevelsRead; ++level) {
      hexpop::LevelData levelData;
      (void)levelData.LoadLevel(level, file);
    }
  } catch (const hexpop::LevelFileError&) {
  }
  return 0;
}
