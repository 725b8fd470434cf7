#pragma once
// The game's level file once inflated: N, the offset table (level L's record
// offset at byte 4 × L) and the records. Also the packer the level tools use
// to write a complete file.
#include <cstdint>
#include <filesystem>
#include <span>
#include <vector>

#include "levelformat/little_endian.h"

namespace hexpop {

class LevelData;

class LevelFile {
 public:
  // Levels a file may hold (the game ships a few thousand). A larger count is
  // refused before anything is allocated for its levels.
  static constexpr int kMaxLevelCount = 100000;
  // Levels the shipped file holds (Utils::levelMax); the generator writes that many.
  static constexpr int kShippedLevelCount = 3529;

  // Inflates a level file's bytes and checks that its offset table is
  // complete. Throws LevelFileError for a damaged stream, a level count below
  // 0 or above kMaxLevelCount, or a table that runs past the data.
  static LevelFile FromCompressed(std::span<const uint8_t> compressed);
  // The same from a file on disk; a file that cannot be read throws too.
  static LevelFile ReadCompressedFile(const std::filesystem::path& file);

  // The decompressed layout of `levels`: N, the offsets, the records in order.
  static std::vector<uint8_t> Layout(std::span<const LevelData> levels);
  // The complete level file: Layout deflated as a whole.
  static std::vector<uint8_t> Pack(std::span<const LevelData> levels);

  // N, the number of levels.
  int levelCount() const { return levelCount_; }
  // A reader at level `level`'s record (1 … N). Throws LevelFileError for a
  // level outside the file or an offset outside the data.
  LittleEndianReader RecordReader(int level) const;
  // The decompressed bytes.
  std::span<const uint8_t> bytes() const { return bytes_; }

 private:
  explicit LevelFile(std::vector<uint8_t> bytes);

  std::vector<uint8_t> bytes_;
  int levelCount_ = 0;
};

}  // namespace hexpop
