/*
 * Runs the csv command inside the test process by calling hexpop::RunCsv and checks its exit code
 * and both captured streams. Each test writes its tables into a temporary directory of its own,
 * removed afterwards. The code is 0 for printed rows, 1 for a path that cannot be read and 2 for
 * bad usage.
 */
#include "app/csv_command.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

struct Result {
  int code;
  std::string out, err;
};

Result Csv(std::vector<std::string> args) {
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  testing::internal::CaptureStdout();
  testing::internal::CaptureStderr();
  int code = hexpop::RunCsv(argv);
  std::string out = testing::internal::GetCapturedStdout();
  std::string err = testing::internal::GetCapturedStderr();
  return {code, out, err};
}

class CsvCommand : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp overwrites the X characters in place, so the pattern must be a writable array.
    char pattern[] = "/tmp/hexpop-csvcmd-XXXXXX";
    dir_ = mkdtemp(pattern);
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }
  std::string Write(std::string_view text) {
    std::string file = (dir_ / "table.csv").string();
    // The temporary stream closes at the end of this statement, so the text is in the file before
    // the command reads it. A second call in one test replaces the first table.
    std::ofstream(file, std::ios::binary) << text;
    return file;
  }
  std::filesystem::path dir_;
};

TEST_F(CsvCommand, PrintsEachRowAsAJsonArrayOfTheCellsAsSplit) {
  // The doubled quotes stay doubled in the cell while the enclosing pair goes, the blank line
  // becomes one empty cell, and the comma ending the last row adds an empty third cell.
  std::string file = Write("id,text\r\nbomb,\"say \"\"hi\"\", ok\"\n\nline,a\\nb,\n");
  Result r = Csv({file});
  EXPECT_EQ(r.code, 0);
  EXPECT_EQ(r.out,
            "[\"id\",\"text\"]\n"
            "[\"bomb\",\"say \\\"\\\"hi\\\"\\\", ok\"]\n"
            "[\"\"]\n"
            "[\"line\",\"a\\\\nb\",\"\"]\n");
  EXPECT_EQ(r.err, "");
}

TEST_F(CsvCommand, UsesTheGivenSeparatorAndKeepsUtf8) {
  std::string file = Write("ключ;1,2;价格\n");
  EXPECT_EQ(Csv({"--sep", ";", file}).out, "[\"ключ\",\"1,2\",\"价格\"]\n");
  EXPECT_EQ(Csv({"--sep=;", file}).out, "[\"ключ\",\"1,2\",\"价格\"]\n");
  std::string tabs = Write("a\tb\n");
  EXPECT_EQ(Csv({"--sep", "tab", tabs}).out, "[\"a\",\"b\"]\n");
}

TEST_F(CsvCommand, AMissingFileOrADirectoryIsOneErrorLineAndExitCodeOne) {
  Result r = Csv({(dir_ / "none.csv").string()});
  EXPECT_EQ(r.code, 1);
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(r.err, "hexpop csv: cannot read " + (dir_ / "none.csv").string() + ": No such file or directory\n");
  Result directory = Csv({dir_.string()});
  EXPECT_EQ(directory.code, 1);
  EXPECT_EQ(directory.err, "hexpop csv: cannot read " + dir_.string() + ": is a directory\n");
}

TEST_F(CsvCommand, BadUsagePrintsTheUsage) {
  std::string file = Write("a\n");
  for (const auto& args : std::vector<std::vector<std::string>>{
           {}, {"--sep", "ab", file}, {"--sep"}, {file, file}, {"--bogus", file}}) {
    Result r = Csv(args);
    EXPECT_EQ(r.code, 2);
    EXPECT_TRUE(r.err.starts_with("usage: hexpop csv")) << r.err;
  }
}

}  // namespace
