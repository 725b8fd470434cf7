// levelgen OUTPUT: writes every level of the game into the level file OUTPUT
// (the build's Data/levels.bytes). Each level is made from its own seeded
// generator, so the file is the same on every build and a change to one
// level's recipe leaves the others alone. A level that breaks a rule of
// level_check.h stops the build.
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "level_maker.h"
#include "level_plan.h"
#include "levelformat/level_check.h"
#include "levelformat/level_data.h"
#include "levelformat/level_file.h"
#include "shell/utils.h"

namespace {

constexpr uint64_t kSeed = 0x6C6576656C73ULL;

uint64_t LevelSeed(int level) { return kSeed ^ (uint64_t(level) * 0x9E3779B97F4A7C15ULL); }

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
  if (argc != 2) {
    std::fprintf(stderr, "usage: levelgen OUTPUT\n");
    return 2;
  }
  std::vector<hexpop::LevelData> levels;
  levels.reserve(size_t(hexpop::Utils::levelMax));
  for (int number = 1; number <= hexpop::Utils::levelMax; ++number) {
    engine::Random rng(LevelSeed(number));
    hexpop::LevelData level = levelgen::MakeLevel(levelgen::PlanLevel(number, rng), rng);
    std::vector<std::string> problems = hexpop::LevelProblems(level);
    if (!problems.empty()) {
      for (const std::string& problem : problems) std::fprintf(stderr, "level %d: %s\n", number, problem.c_str());
      return 1;
    }
    levels.push_back(std::move(level));
  }
  if (!WriteFile(argv[1], hexpop::LevelFile::Pack(levels))) {
    std::fprintf(stderr, "levelgen: cannot write %s\n", argv[1]);
    return 1;
  }
  return 0;
}
