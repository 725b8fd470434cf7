/*
 * Turns a level file into checked data whose records can be reached by number, and builds such
 * files from levels. Reading goes from disk through inflation into the constructor, which makes
 * sure the offset table is complete, so RecordReader only has to check the level number and the
 * offset it finds. Writing goes the other way: Layout, then one deflate over the whole.
 */
#include "levelformat/level_file.h"

#include <optional>
#include <string>

#include "engine/core/read_file.h"
#include "levelformat/level_data.h"

namespace hexpop {

LevelFile::LevelFile(std::vector<uint8_t> bytes) : bytes_(std::move(bytes)) {
  // Reads the member, because the parameter has already been moved from.
  LittleEndianReader reader(bytes_);
  levelCount_ = reader.ReadInt32();
  if (levelCount_ < 0) throw LevelFileError("level count " + std::to_string(levelCount_) + " is negative");
  if (levelCount_ > kMaxLevelCount)
    throw LevelFileError("level count " + std::to_string(levelCount_) + " is more than the " +
                         std::to_string(kMaxLevelCount) + " levels a file may hold");
  // Four bytes for N plus four per level: 3529 levels need 4 + 14116 = 14120 bytes.
  uint64_t tableEnd = 4 + 4 * uint64_t(levelCount_);
  if (tableEnd > bytes_.size())
    throw LevelFileError("the offset table of " + std::to_string(levelCount_) + " levels needs " +
                         std::to_string(tableEnd) + " bytes, the data has " + std::to_string(bytes_.size()));
}

LevelFile LevelFile::FromCompressed(std::span<const uint8_t> compressed) {
  return LevelFile(LevelData::DecompressBytes(compressed));
}

LevelFile LevelFile::ReadCompressedFile(const std::filesystem::path& file) {
  std::string reason;
  std::optional<std::string> bytes = engine::ReadWholeFile(file, reason);
  if (!bytes) throw LevelFileError("cannot read " + file.string() + ": " + reason);
  try {
    return FromCompressed({reinterpret_cast<const uint8_t*>(bytes->data()), bytes->size()});
  } catch (const LevelFileError& e) {
    // Adds the path, which the inner error lacks; the read failure above is thrown outside this
    // try, so it names the path only once.
    throw LevelFileError(file.string() + ": " + e.what());
  }
}

std::vector<uint8_t> LevelFile::Layout(std::span<const LevelData> levels) {
  LittleEndianWriter writer;
  writer.WriteInt32(int32_t(levels.size()));
  for (size_t i = 0; i < levels.size(); ++i) writer.WriteInt32(0);  // offsets, patched below
  for (size_t i = 0; i < levels.size(); ++i) {
    // The slot is i + 1 because N fills the first four bytes. With two levels the table ends at
    // byte 12, so the slot at byte 4 receives 12.
    writer.PatchInt32(4 * (i + 1), int32_t(writer.size()));
    levels[i].SaveBytes(writer);
  }
  return writer.Take();
}

std::vector<uint8_t> LevelFile::Pack(std::span<const LevelData> levels) {
  return LevelData::CompressBytes(Layout(levels));
}

LittleEndianReader LevelFile::RecordReader(int level) const {
  if (level < 1 || level > levelCount_)
    throw LevelFileError("level " + std::to_string(level) + " is not in the file (it holds levels 1 to " +
                         std::to_string(levelCount_) + ")");
  LittleEndianReader reader(bytes_, 4 * size_t(level));
  int32_t offset = reader.ReadInt32();
  if (offset < 0 || size_t(offset) >= bytes_.size())
    throw LevelFileError("level " + std::to_string(level) + ": record offset " + std::to_string(offset) +
                         " is outside the " + std::to_string(bytes_.size()) + " bytes of data");
  reader.Seek(offset);
  return reader;
}

}  // namespace hexpop
