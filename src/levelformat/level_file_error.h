#pragma once
// Thrown by the level file's readers and writers for damaged or unusable
// data (a truncated stream, an offset outside the data, a level number the
// file does not hold). Callers in the game catch it, log it and fall back.
#include <stdexcept>

namespace hexpop {

class LevelFileError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace hexpop
