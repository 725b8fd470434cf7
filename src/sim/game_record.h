#pragma once
// GameRecord: one played level as a replay file keeps it — what is needed to
// play it again exactly (the level, the level file's digest, the game's seed,
// the frame step) and every input with the frame it came after, then the
// result the game reached. The file is text, one item a line:
//
//   hexpop-replay 1
//   level 12
//   levels-digest 3f2a…          FNV-1a 64 of the level file's bytes
//   seed 1234
//   step 0.03125                 seconds per frame of the simulated clock
//   bot greedy                   who played (for the reader)
//   input 143 shoot 0x1.6a09e6p-1 0x1.6a09e6p-1    the direction, exact
//   input 150 swap
//   result outcome won score 1230 moves 17 stars 2     (won, failed or stalled)
// Several records may follow one another in one file.
#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/math.h"

namespace hexpop::sim {

struct GameInput {
  enum class Kind { Shoot, Swap };
  int64_t frame = 0;  // frames of the level run before the input
  Kind kind = Kind::Shoot;
  engine::Vec2 dir;   // Shoot only

  bool operator==(const GameInput&) const = default;
};

struct LevelResult {
  bool won = false;
  int score = 0;
  int movesUsed = 0;
  int stars = 0;
  int shots = 0;             // balls fired
  double gameSeconds = 0;    // from the first frame the launcher was ready to the end
  bool stalled = false;      // the run hit its time limit without an end
  bool stopped = false;      // a quit came first (a stop signal, a closed window): no result

  // What a replay must reach again.
  bool SameEnd(const LevelResult& o) const {
    return won == o.won && score == o.score && movesUsed == o.movesUsed && stars == o.stars && stalled == o.stalled;
  }
};

struct GameRecord {
  int level = 0;
  std::string levelsDigest;
  uint64_t seed = 0;
  double step = 0;
  std::string bot;
  std::vector<GameInput> inputs;
  LevelResult result;
};

void WriteRecord(std::ostream& out, const GameRecord& record);
// Every record of a replay file; nullopt with `error` set ("line 7: ...")
// when the text is not one.
std::optional<std::vector<GameRecord>> ReadRecords(std::istream& in, std::string& error);

// "outcome won score 1230 moves 17 stars 2": the result line's words.
std::string DescribeResult(const LevelResult& result);

// FNV-1a 64 of a file's bytes in hexadecimal; empty when it cannot be read.
std::string FileDigest(const std::string& path);

}  // namespace hexpop::sim
