// levelgen [--balance TABLE] [--probe-moves N] OUTPUT: writes every level of
// the game into the level file OUTPUT (the build's Data/levels.bytes). Each
// level is made from its own seeded generator, so the file is the same on
// every build and a change to one level's recipe leaves the others alone.
// Moves and star thresholds come from the balance TABLE where it has the
// level. --probe-moves gives every level N moves instead: the file the
// balance is measured on (scripts/balance.sh). A level that breaks a rule of
// level_check.h, or lists a colour its board does not have, stops the build.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "balance_table.h"
#include "color_list.h"
#include "level_maker.h"
#include "level_plan.h"
#include "levelformat/level_check.h"
#include "levelformat/level_data.h"
#include "levelformat/level_file.h"

namespace {

constexpr uint64_t kSeed = 0x6C6576656C73ULL;

// Variant v > 0 of a level is made from another seed (balance_table.h).
uint64_t LevelSeed(int level, int variant) {
  return kSeed ^ (uint64_t(level) * 0x9E3779B97F4A7C15ULL) ^ (uint64_t(variant) * 0xD1B54A32D192ED03ULL);
}

bool WriteFile(const std::filesystem::path& path, const std::vector<uint8_t>& bytes) {
  std::error_code error;
  std::filesystem::create_directories(path.parent_path(), error);
  // Written beside the target and renamed, so a failed run never leaves half a file.
  std::filesystem::path temporary = path;
  temporary += ".tmp";
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    if (!out) return false;
  }
  std::filesystem::rename(temporary, path, error);
  return !error;
}

}  // namespace

int main(int argc, char** argv) {
  std::string output, balance;
  int probeMoves = 0;
  bool usage = true;
  for (int i = 1; i < argc && usage; ++i) {
    const std::string arg = argv[i];
    if (arg == "--balance" && i + 1 < argc) balance = argv[++i];
    else if (arg == "--probe-moves" && i + 1 < argc) usage = (probeMoves = std::atoi(argv[++i])) >= 1;
    else if (output.empty() && !arg.starts_with("--")) output = arg;
    else usage = false;
  }
  if (!usage || output.empty()) {
    std::fprintf(stderr, "usage: levelgen [--balance TABLE] [--probe-moves N] OUTPUT\n");
    return 2;
  }
  levelgen::BalanceTable table;
  if (!balance.empty()) {
    std::string error;
    std::optional<levelgen::BalanceTable> read = levelgen::ReadBalanceTable(balance, error);
    if (!read) {
      std::fprintf(stderr, "levelgen: %s\n", error.c_str());
      return 1;
    }
    table = std::move(*read);
  }
  std::vector<hexpop::LevelData> levels;
  levels.reserve(size_t(hexpop::LevelFile::kShippedLevelCount));
  for (int number = 1; number <= hexpop::LevelFile::kShippedLevelCount; ++number) {
    const auto tuned = table.find(number);
    engine::Random rng(LevelSeed(number, tuned == table.end() ? 0 : tuned->second.variant));
    hexpop::LevelData level =
        levelgen::MakeLevel(levelgen::PlanLevel(number, rng), rng, tuned == table.end() ? nullptr : &tuned->second);
    if (probeMoves > 0) level.moves = probeMoves;
    std::vector<std::string> problems = hexpop::LevelProblems(level);
    for (std::string& problem : levelgen::ColorListProblems(level)) problems.push_back(std::move(problem));
    if (!problems.empty()) {
      for (const std::string& problem : problems) std::fprintf(stderr, "level %d: %s\n", number, problem.c_str());
      return 1;
    }
    levels.push_back(std::move(level));
  }
  if (!WriteFile(output, hexpop::LevelFile::Pack(levels))) {
    std::fprintf(stderr, "levelgen: cannot write %s\n", output.c_str());
    return 1;
  }
  return 0;
}
