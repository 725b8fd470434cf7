// Hostile command lines and files through the real program: each row is a
// command line (with files made for it), the exit status it must give and
// the start of the first message it prints. None may crash, hang or report
// success for input it did not use.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "support/program_run.h"
#include "support/temp_directory.h"

namespace hexpop {
namespace {

namespace fs = std::filesystem;
using testing::ProgramRun;
using testing::RunProgram;

class HostileInput : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::create_directories(dir_ / "adir");
    fs::create_directories(dir_ / "data");
  }

  std::string Path(const std::string& name) const { return (dir_ / name).string(); }
  std::string Write(const std::string& name, const std::string& text) const {
    std::ofstream(dir_ / name, std::ios::binary) << text;
    return Path(name);
  }

  testing::TempDirectory dir_{"hostile"};
};

std::string Repeat(const std::string& part, int times) {
  std::string out;
  for (int i = 0; i < times; ++i) out += part;
  return out;
}

struct Row {
  std::vector<std::string> args;
  int code;
  std::string message;  // the start of the first message line
};

TEST_F(HostileInput, EachCommandLineGivesItsStatusAndMessage) {
  const std::string adir = Path("adir"), data = Path("data"), missing = Path("missing");
  const std::string deepParens = Repeat("(", 20000) + "1" + Repeat(")", 20000);
  const std::string text = (fs::path(HEXPOP_TESTS_DIR) / "data/levels/gameplay.txt").string();
  const std::string empty = Write("empty", "");
  const std::string longCell = Write("long.csv", "x,\"" + std::string(5000, 'q') + ",\"\"y\"\"\"\n");
  const std::string noStep = Write("nostep.replay", "hexpop-replay 1\nlevel 1\nlevels-digest 0\nseed 1\n");
  auto script = [&](const std::string& name, const std::string& body) { return Write(name, body); };
  const std::vector<std::string> session = {"--headless", "--data-dir", data, "--script"};
  auto scripted = [&](const std::string& file) {
    std::vector<std::string> args = session;
    args.push_back(file);
    return args;
  };
  const Row rows[] = {
      // a directory where a file is read
      {{"levels", "unpack", adir}, 1, "hexpop levels: cannot read " + adir + ": is a directory"},
      {{"levels", "show", adir, "1"}, 1, "hexpop levels: cannot read " + adir + ": is a directory"},
      {{"levels", "pack", adir, Path("out.bytes")}, 1, "hexpop levels: cannot read " + adir + ": is a directory"},
      {{"levels", "pack", text, adir}, 1, "hexpop levels: cannot write " + adir},
      {{"csv", adir}, 1, "hexpop csv: cannot read " + adir + ": is a directory"},
      {{"--levels", adir, "--headless", "--data-dir", data, "--frames", "1"}, 1,
       "[error] Level file not used: cannot read " + adir + ": is a directory"},
      {scripted(adir), 2, "error: the script \"" + adir + "\" could not be read (is a directory)"},
      // missing and empty files
      {{"levels", "unpack", missing}, 1, "hexpop levels: cannot read " + missing + ": No such file or directory"},
      {{"levels", "show", empty, "1"}, 1, "hexpop levels: " + empty + ":"},
      {{"levels", "pack", empty, Path("out.bytes")}, 1, "hexpop levels: " + empty + ":"},
      {scripted(missing), 2, "error: the script \"" + missing + "\" could not be read (No such file or directory)"},
      // expressions nested past the limit, and literals out of range
      {{"eval", deepParens}, 1, "Nested deeper than 256 levels"},
      {{"eval", Repeat("-", 40000) + "1"}, 1, "Nested deeper than 256 levels"},
      {{"eval", "1" + Repeat("+1", 40000)}, 1, "Nested deeper than 256 levels"},
      {{"eval", "--var", "aa=" + Repeat("[", 20000) + Repeat("]", 20000), "aa"}, 1,
       "--var aa: the value nests deeper than 256 levels"},
      {{"eval", "1" + std::string(40, '0')}, 1, "Number '1" + std::string(40, '0') + "' is beyond the float range"},
      {scripted(script("deep.txt", "expect \"" + deepParens + "\" == 1\n")), 1, "deep.txt:1: expect"},
      {scripted(script("nan.txt", "wait nan\n")), 1, "nan.txt:1: wait: \"nan\" is not a number of seconds"},
      {scripted(script("neg.txt", "frames -1\n")), 1, "neg.txt:1: frames: \"-1\" is not a whole number"},
      // a long quoted cell comes out whole
      {{"csv", longCell}, 0, "[\"x\",\"" + std::string(5000, 'q') + ",\\\"\\\"y\\\"\\\"\"]"},
      // an output that cannot be written is refused before anything is played
      {{"sim", "--from", "1", "--to", "1", "--record", adir}, 1, "hexpop sim: cannot write " + adir},
      // a replay without its frame step would run on the wall clock
      {{"replay", noStep}, 1, "hexpop replay: " + noStep + ": line 4: the last game has no \"step\""},
      // bad command lines
      {{"--window", "0x0"}, 2, "hexpop: "},
      {{"levels", "show", text, "one"}, 2, "usage: hexpop levels"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.args.front() + " " + (row.args.size() > 1 ? row.args[1].substr(0, 60) : ""));
    ProgramRun run = RunProgram(row.args);
    EXPECT_EQ(run.signal, 0) << run.output.substr(0, 2000);
    EXPECT_EQ(run.code, row.code) << run.output.substr(0, 2000);
    EXPECT_EQ(run.FirstMessage().substr(0, row.message.size()), row.message);
  }
}

// A store another tool has damaged (a row without a key, a blob where a
// number belongs) still lets the game start; the bad rows are logged.
TEST_F(HostileInput, AStoreWithRowsThatDoNotFitStillStartsTheGame) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open((dir_ / "data" / "store.sqlite").c_str(), &db), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(db,
                         "CREATE TABLE entries (key TEXT PRIMARY KEY, kind INTEGER NOT NULL, value);"
                         "INSERT INTO entries VALUES (NULL, 2, 'x');"
                         "INSERT INTO entries VALUES ('__mvvm__coin', 0, x'00');",
                         nullptr, nullptr, nullptr),
            SQLITE_OK);
  sqlite3_close(db);
  ProgramRun run = RunProgram({"--headless", "--data-dir", Path("data"), "--frames", "5"});
  EXPECT_EQ(run.code, 0) << run.output;
  EXPECT_NE(run.output.find("1 row without a key was skipped"), std::string::npos) << run.output;
  EXPECT_NE(run.output.find("\"__mvvm__coin\" holds a blob"), std::string::npos) << run.output;
}

}  // namespace
}  // namespace hexpop
