// The level text reader (the form `levels unpack` writes and `levels pack`
// reads) on arbitrary text: the list is read, each entry loaded as a level
// and written back to bytes. Bad text is a LevelTextError or a logged false;
// a crash, a sanitizer report or a hang is a finding.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/core/log.h"
#include "levelformat/board_text.h"
#include "levelformat/level_data.h"
#include "levelformat/level_text_list.h"
#include "levelformat/little_endian.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool quiet = (engine::Log::SetStderrLevel(engine::LogLevel::Exception), true);
  (void)quiet;
  std::string_view text(reinterpret_cast<const char*>(data), size);
  try {
    for (const hexpop::LevelJsonData& entry : hexpop::ReadLevelTextList(text)) {
      hexpop::LevelData level;
      if (!level.LoadText(entry)) continue;
      hexpop::LittleEndianWriter writer;
      level.SaveBytes(writer);
    }
  } catch (const hexpop::LevelTextError&) {
  }
  try {
    (void)hexpop::ReadBoardText(text);
  } catch (const hexpop::BoardTextError&) {
  }
  return 0;
}
