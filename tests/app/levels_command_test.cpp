/*
 * Calls the entry point of the levels subcommand inside the test process and checks its exit code,
 * standard output and standard error. Each test gets its own temporary directory, where the
 * fixture writes level files, their text form and damaged versions of both. Show and unpack are
 * judged by what they print and pack by the file it writes; unpack followed by pack must give back
 * the same level data. The exit code is 0 for success, 1 for bad data and 2 for bad usage.
 */
#include "app/levels_command.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "levelformat/cell_value.h"
#include "levelformat/level_data.h"
#include "levelformat/level_file.h"

namespace hexpop {
namespace {

struct Result {
  int code;
  std::string out, err;
};

// The words start at the verb, with no program name before it. RunLevels gets pointers into args,
// which is taken by value so that the strings stay alive and writable for the whole call.
Result Levels(std::vector<std::string> args) {
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  testing::internal::CaptureStdout();
  testing::internal::CaptureStderr();
  int code = RunLevels(argv);
  std::string out = testing::internal::GetCapturedStdout();
  std::string err = testing::internal::GetCapturedStderr();
  return {code, out, err};
}

// Counts newline characters, so a message without its final newline counts as 0 lines; a check for
// exactly one line also demands the line ending.
size_t Lines(const std::string& text) { return size_t(std::count(text.begin(), text.end(), '\n')); }

std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

class LevelsCommand : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp overwrites the X characters in place, so the pattern must be a writable array and
    // not a pointer to a literal. dir_ copies the resulting name before the array goes out of
    // scope.
    char pattern[] = "/tmp/hexpop-levelscmd-XXXXXX";
    dir_ = mkdtemp(pattern);
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }

  std::string Write(const std::string& name, const std::vector<uint8_t>& bytes) {
    std::string path = (dir_ / name).string();
    // The temporary stream closes at the end of this statement, so the file is written out before
    // its path reaches a command.
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    return path;
  }
  std::string WriteText(const std::string& name, const std::string& text) {
    return Write(name, std::vector<uint8_t>(text.begin(), text.end()));
  }

  // Two levels: a small board with marks, and an empty one.
  std::string TwoLevels() {
    LevelData first;
    first.moves = 18;
    first.star1 = 300;
    first.star2 = 700;
    first.star3 = 1200;
    // Bit n stands for pool number n + 1: 1 + 4 + 8 sets bits 0, 2 and 3, which unpack writes as
    // [1,3,4].
    first.colorPool = 1 + 4 + 8;  // RED, GREEN, BLUE
    // A row is 11 cells wide, so these 13 cells fill one row and put two in the next, which show
    // pads with nine dots.
    first.map = {EncodeCell(BallColor::RED),
                 EncodeCell(BallColor::RED),
                 EncodeCell(BallColor::GREEN, 0, 0, BallStateMask::LOCK2),
                 0,
                 0,
                 0,
                 0,
                 0,
                 0,
                 0,
                 EncodeCell(BallColor::STONE, 1),
                 EncodeCell(BallColor::BLUE, 2, 0, BallStateMask::RADAR),
                 -1};
    // The colour pool and the map keep their defaults. Show then lists all six colours and 0 rows,
    // while unpack writes an empty pool and no cells.
    LevelData second;
    second.moves = 5;
    second.star1 = 1;
    second.star2 = 2;
    second.star3 = 3;
    std::vector<LevelData> levels = {first, second};
    return Write("levels.bytes", LevelFile::Pack(levels));
  }

  std::filesystem::path dir_;
};

TEST_F(LevelsCommand, ShowPrintsTheNumbersAndThePicture) {
  Result r = Levels({"show", TwoLevels(), "1"});
  EXPECT_EQ(r.code, 0) << r.err;
  // Suffixes after a ball's letter come from its other fields: l2 is LOCK2, +1 and +2 are the
  // second argument of EncodeCell, r is RADAR. The second row starts with a space, and the cell -1
  // is printed as $ and its raw hexadecimal digits.
  EXPECT_EQ(r.out,
            "level 1 of 2\n"
            "moves: 18\n"
            "stars: 300 700 1200\n"
            "colours: RED GREEN BLUE\n"
            "board: 2 rows\n"
            "R R Gl2 . . . . . . . S+1\n"
            " B+2r $FFFFFFFF . . . . . . . . .\n");
  EXPECT_EQ(r.err, "");
  Result empty = Levels({"show", TwoLevels(), "2"});
  EXPECT_EQ(empty.code, 0);
  EXPECT_NE(empty.out.find("colours: RED YELLOW GREEN BLUE VIOLET TURQUOISE\nboard: 0 rows\n"), std::string::npos);
}

TEST_F(LevelsCommand, UnpackWritesTheTextFormOfEveryLevel) {
  Result r = Levels({"unpack", TwoLevels()});
  EXPECT_EQ(r.code, 0) << r.err;
  // Cells are written in hexadecimal: STONE with 1 is 10A, which is 0A plus 1 shifted left by 8
  // bits. The space, carriage return and newline between rows belong to the expected text.
  EXPECT_EQ(r.out,
            "[\n"
            "{\"moves\":18,\n\"stars\":[300,700,1200],\n\"pool\":[1,3,4],\n\"data\":\"\\\n"
            "1 1 200003 0 0 0 0 0 0 0 10A \r\n10204 FFFFFFFF\"},\n"
            "{\"moves\":5,\n\"stars\":[1,2,3],\n\"pool\":[],\n\"data\":\"\\\n\"},\n"
            "]\n");
}

TEST_F(LevelsCommand, PackOfTheUnpackedTextGivesTheSameLevelFile) {
  std::string original = TwoLevels();
  std::string text = WriteText("levels.txt", Levels({"unpack", original}).out);
  std::string packed = (dir_ / "packed.bytes").string();
  Result r = Levels({"pack", text, packed});
  EXPECT_EQ(r.code, 0) << r.err;
  EXPECT_EQ(r.out + r.err, "");
  // Compares the level data read back from the two files, not the compressed files themselves, so
  // a different compression result would not fail the test.
  LevelFile before = LevelFile::ReadCompressedFile(original), after = LevelFile::ReadCompressedFile(packed);
  EXPECT_TRUE(std::equal(before.bytes().begin(), before.bytes().end(), after.bytes().begin(), after.bytes().end()));
}

TEST_F(LevelsCommand, TheShippedLevelsSurviveUnpackAndPack) {
  const char* generated = std::getenv("HEXPOP_GENERATED");
  // A non-empty environment variable wins over the directory fixed at build time; an empty one
  // counts as unset.
  std::filesystem::path shipped =
      std::filesystem::path(generated && *generated ? generated : HEXPOP_GENERATED_DIR) / "Data/levels.bytes";
  Result unpacked = Levels({"unpack", shipped.string()});
  ASSERT_EQ(unpacked.code, 0) << unpacked.err;
  std::string packed = (dir_ / "packed.bytes").string();
  ASSERT_EQ(Levels({"pack", WriteText("levels.txt", unpacked.out), packed}).code, 0);
  LevelFile before = LevelFile::ReadCompressedFile(shipped), after = LevelFile::ReadCompressedFile(packed);
  // The count is pinned, so adding or removing shipped levels means changing this number too.
  EXPECT_EQ(after.levelCount(), 3529);
  EXPECT_TRUE(std::equal(before.bytes().begin(), before.bytes().end(), after.bytes().begin(), after.bytes().end()));
}

TEST_F(LevelsCommand, BadDataGivesOneErrorLineAndExitCodeOne) {
  std::string good = TwoLevels();
  std::string bytes = ReadFile(good);
  std::string truncated = Write("truncated.bytes", std::vector<uint8_t>(bytes.begin(), bytes.begin() + 10));
  LittleEndianWriter layout;
  // A count of one level, then its record offset. These are all 8 bytes there are, so offset 9999
  // points outside them.
  for (int32_t v : {1, 9999}) layout.WriteInt32(v);
  std::string badOffset = Write("offset.bytes", LevelData::CompressBytes(layout.bytes()));
  // Level 1 is valid and the bad token is the third of level 2. The expected "ZZ@2" therefore
  // shows that levels are numbered from 1 and tokens from 0.
  std::string badToken =
      WriteText("token.txt",
                "[\n{\"moves\":1,\n\"stars\":[1,2,3],\n\"pool\":[1],\n\"data\":\"\\\n1 2\"},\n"
                "{\"moves\":1,\n\"stars\":[1,2,3],\n\"pool\":[1],\n\"data\":\"\\\n1 2 ZZ 4\"},\n]\n");
  std::string badText = WriteText("broken.txt", "[{\"moves\":1,\"stars\":[1,2,3]");
  std::string tooManyRows = "[\n{\"moves\":1,\n\"stars\":[1,2,3],\n\"pool\":[1],\n\"data\":\"1";
  // One cell is already in the text, so adding maxCells more gives 771, one past the limit of 770
  // (70 rows of 11).
  for (int i = 1; i <= LevelData::maxCells; ++i) tooManyRows += " 1";
  std::string tallText = WriteText("tall.txt", tooManyRows + "\"},\n]\n");
  LittleEndianWriter tallLayout;
  // The same excess in binary form: one level, its record at byte 8 right after the count and the
  // offset, and a cell count of 771 as the last number before the cells.
  for (int32_t v : {1, 8, 1, 1, 2, 3, 1, LevelData::maxCells + 1}) tallLayout.WriteInt32(v);
  for (int i = 0; i <= LevelData::maxCells; ++i) tallLayout.WriteInt32(1);
  std::string tallFile = Write("tall.bytes", LevelData::CompressBytes(tallLayout.bytes()));
  struct Row {
    std::vector<std::string> args;
    std::string message;  // part of the error line
  };
  // Level numbers 0, 3 and -7 are well-formed integers, so they fail as bad data with code 1;
  // words such as "1x" are bad usage and exit with 2.
  const std::vector<Row> rows = {
      {{"show", good, "0"}, "there is no level 0 (the file holds levels 1 to 2)"},
      {{"show", good, "3"}, "there is no level 3"},
      {{"show", good, "-7"}, "there is no level -7"},
      {{"show", truncated, "1"}, "truncated"},
      {{"unpack", truncated}, "truncated"},
      {{"show", badOffset, "1"}, "record offset 9999 is outside the 8 bytes of data"},
      {{"unpack", badOffset}, "record offset 9999"},
      {{"unpack", (dir_ / "missing.bytes").string()}, "cannot read"},
      {{"pack", badToken, (dir_ / "out.bytes").string()}, "token.txt: level 2: ZZ@2"},
      {{"pack", badText, (dir_ / "out.bytes").string()},
       "broken.txt: line 1, column 28: ',' or '}' after a member of level 1 expected, found the end of the text"},
      {{"pack", (dir_ / "missing.txt").string(), (dir_ / "out.bytes").string()}, "cannot read"},
      {{"pack", tallText, (dir_ / "out.bytes").string()}, "tall.txt: level 1: A level holds at most 770 cells"},
      {{"unpack", tallFile}, "a record of 771 cells is more than the 70 rows of 11"},
      {{"show", tallFile, "1"}, "a record of 771 cells is more than the 70 rows of 11"},
      {{"pack", good, (dir_ / "out.bytes").string()}, "line 1, column 1"},
      {{"pack", WriteText("ok.txt", "[]"), (dir_ / "no-such-dir" / "out.bytes").string()}, "cannot write"},
  };
  for (const Row& row : rows) {
    Result r = Levels(row.args);
    EXPECT_EQ(r.code, 1) << row.args[0] << " " << row.args[1];
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(Lines(r.err), 1u) << r.err;
    EXPECT_TRUE(r.err.starts_with("hexpop levels: ")) << r.err;
    EXPECT_NE(r.err.find(row.message), std::string::npos) << r.err;
  }
  // The fixture's directory starts empty, so this file could only come from one of the failed
  // packs above that name it as output.
  EXPECT_FALSE(std::filesystem::exists(dir_ / "out.bytes")) << "a failed pack writes nothing";
}

TEST_F(LevelsCommand, BadUsagePrintsTheUsageAndExitsTwo) {
  std::string good = TwoLevels();
  // The level file is a good one, so code 2 can only come from the words themselves: a missing
  // verb or argument, a level that is not a number, or an unknown verb.
  for (std::vector<std::string> args : std::vector<std::vector<std::string>>{{},
                                                                             {"unpack"},
                                                                             {"show", good},
                                                                             {"show", good, "one"},
                                                                             {"show", good, "1x"},
                                                                             {"pack", good},
                                                                             {"explode", good}}) {
    Result r = Levels(args);
    EXPECT_EQ(r.code, 2);
    EXPECT_EQ(r.err, std::string(kLevelsUsage));
  }
  Result help = Levels({"--help"});
  EXPECT_EQ(help.code, 0);
  EXPECT_EQ(help.out, std::string(kLevelsUsage));
}

}  // namespace
}  // namespace hexpop
