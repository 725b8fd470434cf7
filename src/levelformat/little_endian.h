#pragma once
// Reading and writing the 32-bit little-endian signed integers the level file
// is made of, whatever the host's byte order.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "levelformat/level_file_error.h"

namespace hexpop {

// Reads integers from a byte span; reading past its end throws LevelFileError.
class LittleEndianReader {
 public:
  explicit LittleEndianReader(std::span<const uint8_t> bytes, size_t position = 0)
      : bytes_(bytes), position_(position) {}

  int32_t ReadInt32() {
    if (position_ > bytes_.size() || bytes_.size() - position_ < 4)
      throw LevelFileError("unexpected end of data at byte " + std::to_string(position_) + " of " +
                           std::to_string(bytes_.size()));
    const uint8_t* b = bytes_.data() + position_;
    position_ += 4;
    return int32_t(uint32_t(b[0]) | uint32_t(b[1]) << 8 | uint32_t(b[2]) << 16 | uint32_t(b[3]) << 24);
  }

  // Moves to an absolute byte position; moving outside the data throws.
  void Seek(int64_t position) {
    if (position < 0 || uint64_t(position) > bytes_.size())
      throw LevelFileError("position " + std::to_string(position) + " is outside the " + std::to_string(bytes_.size()) +
                           " bytes of data");
    position_ = size_t(position);
  }

  size_t remaining() const { return position_ < bytes_.size() ? bytes_.size() - position_ : 0; }

 private:
  std::span<const uint8_t> bytes_;
  size_t position_;
};

// Appends integers to a byte vector.
class LittleEndianWriter {
 public:
  void WriteInt32(int32_t value) {
    uint32_t v = uint32_t(value);
    bytes_.insert(bytes_.end(), {uint8_t(v), uint8_t(v >> 8), uint8_t(v >> 16), uint8_t(v >> 24)});
  }
  // Overwrites an integer written earlier (the level file's offset table).
  void PatchInt32(size_t position, int32_t value) {
    uint32_t v = uint32_t(value);
    for (int i = 0; i < 4; ++i) bytes_.at(position + size_t(i)) = uint8_t(v >> (8 * i));
  }

  size_t size() const { return bytes_.size(); }
  const std::vector<uint8_t>& bytes() const { return bytes_; }
  std::vector<uint8_t> Take() { return std::move(bytes_); }

 private:
  std::vector<uint8_t> bytes_;
};

}  // namespace hexpop
