#pragma once
// The designers' text file of all levels (`hexpop levels unpack` / `pack`):
//
//   [
//   {"moves":25,
//   "stars":[1000,2000,3000],
//   "pool":[1,3,4],
//   "data":"\ (line break)
//   1 1 3 ... \r\n4 4"},
//   ...
//   ]
//
// Each entry is "{" followed by LevelData::ToJsonString(). It is a script-style
// literal rather than strict JSON: the data string starts with a backslash line
// continuation and holds raw line breaks, and the last entry keeps its comma.
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "levelformat/level_json_data.h"

namespace hexpop {

class LevelData;

// A text file of levels that does not read; the message says where
// ("line 12, column 4: ...").
class LevelTextError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Writes the list; like ToJsonString it drops trailing empty cells of each map.
std::string WriteLevelTextList(std::span<LevelData> levels);
// The same in pieces, for a writer that streams one level at a time: the
// opening, one entry per level, the closing.
inline constexpr std::string_view kLevelTextListOpening = "[\n";
inline constexpr std::string_view kLevelTextListClosing = "]\n";
std::string LevelTextEntry(LevelData& level);

// Reads the list back: integers, lists of integers and strings with the usual
// backslash escapes and line continuations; a trailing comma is allowed after
// the last entry and the last member. Every entry needs "moves", "stars",
// "pool" and "data". Throws LevelTextError.
std::vector<LevelJsonData> ReadLevelTextList(std::string_view text);

}  // namespace hexpop
