#pragma once
// What the end-to-end tests share that run the program: the scripts they
// drive it with, the test levels packed into level files, and the check
// that a scripted session passed.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "support/program_run.h"

namespace hexpop::testing {

// tests/app/scripts.
inline const std::filesystem::path kAppScripts = std::filesystem::path(HEXPOP_TESTS_DIR) / "app" / "scripts";

// tests/data/levels/NAME.txt packed into DIR/NAME.bytes by the program;
// that file's path. A failed pack fails the test.
inline std::filesystem::path PackTestLevels(const std::string& name, const std::filesystem::path& dir) {
  const std::filesystem::path text = std::filesystem::path(HEXPOP_TESTS_DIR) / "data" / "levels" / (name + ".txt");
  const std::filesystem::path packed = dir / (name + ".bytes");
  const ProgramRun run = RunProgram({"levels", "pack", text.string(), packed.string()});
  EXPECT_EQ(run.code, 0) << run.output;
  return packed;
}

// A scripted session of the program ended well: status 0, every command passed.
inline void ExpectScriptPassed(const ProgramRun& run, const std::string& what = "") {
  EXPECT_EQ(run.code, 0) << what << "\n" << run.output;
  EXPECT_NE(run.output.find("commands passed"), std::string::npos) << what << "\n" << run.output;
}

}  // namespace hexpop::testing
