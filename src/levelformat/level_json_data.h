#pragma once
// The text form of one level, as designers edit it: an entry of a list of
// levels with the keys "moves", "stars", "pool" and "data" (LevelData::LoadText
// and LevelData::ToJsonString convert; level_text_list.h reads and writes the list).
#include <cstdint>
#include <string>
#include <vector>

namespace hexpop {

struct LevelJsonData {
  int32_t moves = 0;
  std::vector<int32_t> stars;  // star1, star2, star3
  std::vector<int32_t> pool;   // the level's colours (BallColor 1 … 6)
  std::string data;            // the cell values as hexadecimal tokens, split at spaces
};

}  // namespace hexpop
