/*
 * Checks how a level gets from a compressed file into a LevelData: the stream is inflated, an
 * offset table gives the start of each record, and LoadBytes reads the record's numbers and packed
 * cells. Inflating and record reading throw LevelFileError, while LoadLevel turns a failure into
 * false, a logged error and an unchanged level. Without a file argument LoadLevel uses the level
 * file in force, either the resource or a chosen file, and the tests switch between them. Cell
 * decoding and random colours are checked on their own.
 */
#include "levelformat/level_data.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <algorithm>
#include <set>
#include <vector>

#include "engine/core/log.h"
#include "engine/scene/temp_assets.h"
#include "engine/time/random.h"
#include "levelformat/cell_value.h"
#include "levelformat/level_file.h"
#include "levelformat/level_source.h"

namespace hexpop {
namespace {

using Cells = std::vector<int32_t>;

// Lays out records and tables by hand as little-endian 32-bit integers, so that broken ones can be
// built as well.
std::vector<uint8_t> Ints(std::initializer_list<int32_t> values) {
  LittleEndianWriter writer;
  for (int32_t v : values) writer.WriteInt32(v);
  return writer.Take();
}

// The save test expects exactly these star values. _colorsDict is not derived from colorPool here;
// that happens when a record is read.
LevelData Level(int32_t moves, int32_t colorPool, Cells map) {
  LevelData level;
  level.moves = moves;
  level.star1 = 100;
  level.star2 = 200;
  level.star3 = 300;
  level.colorPool = colorPool;
  level.map = std::move(map);
  return level;
}

// A record is moves, three star values, the colour bits, the cell count and then the cells.
LevelData ReadRecord(std::initializer_list<int32_t> record) {
  std::vector<uint8_t> bytes = Ints(record);
  LittleEndianReader reader(bytes);
  LevelData level;
  level.LoadBytes(reader);
  return level;
}

// --- records -----------------------------------------------------------------

TEST(LevelRecord, TheColourBitsGiveTheColourListInDefaultOrder) {
  struct Row {
    int32_t colorPool;
    Cells colors;
  };
  // Bit n - 1 stands for colour n: 37 is 32 + 4 + 1, so colours 1, 3 and 6. 64 sets only bit 6,
  // which names none of the six, and so gives the full list like 0.
  const Row rows[] = {
      {0, {1, 2, 3, 4, 5, 6}},                                       // no colour named: all of them
      {37, {1, 3, 6}},                                               // bits 0, 2, 5
      {63, {1, 2, 3, 4, 5, 6}}, {8, {4}}, {64, {1, 2, 3, 4, 5, 6}},  // only a bit beyond the six colours
      {-1, {1, 2, 3, 4, 5, 6}},
  };
  for (const Row& row : rows) {
    LevelData level = ReadRecord({20, 1, 2, 3, row.colorPool, 0});
    EXPECT_EQ(level._colorsDict, row.colors) << "colorPool " << row.colorPool;
    EXPECT_EQ(level.colorPool, row.colorPool);
  }
}

TEST(LevelRecord, ReadsFieldsInOrderAndTheCellsThatFollow) {
  LevelData level = ReadRecord({31, 500, 1500, 4000, 5, 3, 1, 0, -2, 99});
  EXPECT_EQ(level.moves, 31);
  EXPECT_EQ(level.star1, 500);
  EXPECT_EQ(level.star2, 1500);
  EXPECT_EQ(level.star3, 4000);
  EXPECT_EQ(level.map, (Cells{1, 0, -2}));
  EXPECT_TRUE(ReadRecord({1, 1, 2, 3, 1, 0}).map.empty());
  EXPECT_TRUE(ReadRecord({1, 1, 2, 3, 1, -4}).map.empty()) << "a negative count is an empty board";
}

TEST(LevelRecord, ARecordCutShortThrows) {
  // Cut inside the six leading numbers, cut inside the cells (3 promised, 2 present), and a huge
  // count with no cells behind it. All three must end in the same error.
  for (auto record : {Ints({1, 2, 3}), Ints({1, 2, 3, 4, 5, 3, 1, 2}), Ints({1, 2, 3, 4, 5, 0x7FFFFFFF})}) {
    LittleEndianReader reader(record);
    LevelData level;
    EXPECT_THROW(level.LoadBytes(reader), LevelFileError) << record.size() << " bytes";
  }
}

TEST(LevelRecord, SaveBytesWritesCellsUpToTheLastNonZeroOne) {
  struct Row {
    Cells map;
    Cells written;
  };
  // Zeros between cells keep their place and only those behind the last non-zero cell go, so {1,
  // 0, 2, 0, 0} is written with a count of 3.
  const Row rows[] = {
      {{1, 0, 2, 0, 0}, {1, 0, 2}}, {{}, {}}, {{0, 0, 0}, {}}, {{0, 0, 7}, {0, 0, 7}}, {{-1, 0}, {-1}},
  };
  for (const Row& row : rows) {
    LevelData level = Level(12, 21, row.map);
    LittleEndianWriter writer;
    level.SaveBytes(writer);
    std::vector<int32_t> expected = {12, 100, 200, 300, 21, int32_t(row.written.size())};
    expected.insert(expected.end(), row.written.begin(), row.written.end());
    LittleEndianReader reader(writer.bytes());
    std::vector<int32_t> actual;
    while (reader.remaining()) actual.push_back(reader.ReadInt32());
    EXPECT_EQ(actual, expected);
    EXPECT_EQ(level.map, row.map) << "the level itself keeps its cells";
  }
}

// --- cells ---------------------------------------------------------------------

TEST(LevelCell, DecodesKindHalfColourRadiusCounterAndStates) {
  using enum BallStateMask;
  struct Row {
    int32_t value;
    bool ball;
    CellFields fields;
    bool radius;  // bits 8–11 are the radius, not a half colour
  };
  // 4 + 3 * 256 + 2 * 4096 + 65536 splits into kind 4, 3 in bits 8 to 11, counter 2 and state 1,
  // which is RADAR. For 0x80000001 the states must be 0x8000; shifting it as a signed number would
  // fill the upper bits with ones. Kind 0 makes no ball even with other bits set, and neither does
  // 17.
  const Row rows[] = {
      {1, true, {1, 0, 0, None}, false},
      {5 + 3 * 256 + 2 * 65536, true, {5, 3, 0, NUM}, false},          // violet, green half, NUM 0
      {4 + 3 * 256 + 2 * 4096 + 65536, true, {4, 3, 2, RADAR}, true},  // blue radar, radius 3, counter 2
      {11 + 2 * 256, true, {11, 2, 0, None}, true},                    // black hole, radius 2
      {8 + 7 * 256, true, {8, 7, 0, None}, false},                     // random with a random half
      {int32_t(1u << 29) + 6, true, {6, 0, 0, MOUTH_CLOSED}, false},
      {int32_t(0x80000001u), true, {1, 0, 0, BallStateMask(0x8000)}, false},  // no sign spreads into the mask
      {0, false, {0, 0, 0, None}, false},
      {17, false, {17, 0, 0, None}, false},
      {256, false, {0, 1, 0, None}, false},
  };
  for (const Row& row : rows) {
    CellFields cell = DecodeCell(row.value);
    EXPECT_EQ(cell, row.fields) << row.value;
    EXPECT_EQ(MakesBall(cell), row.ball) << row.value;
    if (row.ball) {
      EXPECT_EQ(NibbleIsRadius(cell), row.radius) << row.value;
    }
    EXPECT_EQ(EncodeCell(cell), row.value);
  }
}

// --- random colours --------------------------------------------------------------

TEST(LevelColors, RandomColoursComeFromTheListAndSkipTheExcludedOne) {
  // A fixed seed repeats the same draws in each run, so whether 200 of them reach all six colours
  // does not change from run to run.
  engine::Random::Shared().Seed(7);
  LevelData level;
  std::set<int> seen;
  for (int i = 0; i < 200; ++i) seen.insert(level.GetRandomColor());
  EXPECT_EQ(seen, (std::set<int>{1, 2, 3, 4, 5, 6})) << "a level that read nothing uses the default list";

  level._colorsDict = {3};
  EXPECT_EQ(level.GetRandomColor(3), 3) << "nothing else left: the whole list";
  level._colorsDict = {1, 3};
  seen.clear();
  for (int i = 0; i < 50; ++i) seen.insert(level.GetRandomColor(3));
  EXPECT_EQ(seen, (std::set<int>{1}));
  level._colorsDict = {2, 4, 5};
  seen.clear();
  for (int i = 0; i < 200; ++i) seen.insert(level.GetRandomColor());
  EXPECT_EQ(seen, (std::set<int>{2, 4, 5}));
}

// --- the level file ----------------------------------------------------------------

class LevelFileTest : public ::testing::Test {
 protected:
  // The level file in use is shared by all tests, so one that chose a file would otherwise pass it
  // on to the next.
  void TearDown() override { LevelData::UseShippedLevelFile(); }

  // Records of 3, 0 and 40 cells differ in length, so a wrong offset shows, and the moves tell
  // which level was read. The colour bits 56 are 8 + 16 + 32, colours 4 to 6.
  static std::vector<LevelData> ThreeLevels() {
    return {Level(10, 7, {1, 2, 3}), Level(20, 56, {}), Level(30, 63, Cells(40, 1))};
  }
};

TEST_F(LevelFileTest, LoadsEachLevelThroughTheOffsetTable) {
  LevelFile file = LevelFile::FromCompressed(LevelFile::Pack(ThreeLevels()));
  ASSERT_EQ(file.levelCount(), 3);
  LevelData level;
  // Loading 3, 2, 1 into one object shows that the order is free and that a level without cells
  // clears the 40 loaded before it.
  ASSERT_TRUE(level.LoadLevel(3, file));
  EXPECT_EQ(level.moves, 30);
  EXPECT_EQ(level.map, Cells(40, 1));
  ASSERT_TRUE(level.LoadLevel(2, file));
  EXPECT_EQ(level.moves, 20);
  EXPECT_TRUE(level.map.empty());
  EXPECT_EQ(level._colorsDict, (Cells{4, 5, 6}));
  ASSERT_TRUE(level.LoadLevel(1, file));
  EXPECT_EQ(level.map, (Cells{1, 2, 3}));
}

TEST_F(LevelFileTest, NumbersOutsideTheFileAreRefusedAndLeaveTheLevelAlone) {
  LevelFile file = LevelFile::FromCompressed(LevelFile::Pack(ThreeLevels()));
  LevelData level;
  ASSERT_TRUE(level.LoadLevel(1, file));
  for (int number : {0, -1, 4, 1000}) {
    engine::LogCapture log;
    EXPECT_FALSE(level.LoadLevel(number, file)) << number;
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1u) << number;
    EXPECT_EQ(level.moves, 10);
    EXPECT_EQ(level.map, (Cells{1, 2, 3}));
  }
}

// The game reads one level when a level starts: the inflated file is not
// kept for the rest of it, unless someone holds it (the simulator).
TEST_F(LevelFileTest, TheResourcesInflatedCopyLivesOnlyWhileSomeoneHoldsIt) {
  engine::testing::TempAssets assets;
  std::vector<uint8_t> packed = LevelFile::Pack(ThreeLevels());
  assets.Write(std::string(LevelData::kLevelsResource) + ".bytes",
               std::string_view(reinterpret_cast<const char*>(packed.data()), packed.size()));
  LevelData level;
  // Watches the inflated file without owning it, so expired() tells when the last owner has let
  // go. The block ends the life of held before that check.
  std::weak_ptr<const LevelFile> read;
  {
    std::shared_ptr<const LevelFile> held = GameLevelSource().File();
    ASSERT_TRUE(held);
    read = held;
    ASSERT_TRUE(level.LoadLevel(2));
    EXPECT_EQ(level.moves, 20);
    EXPECT_EQ(GameLevelSource().File(), held) << "held: read without inflating again";
  }
  EXPECT_TRUE(read.expired()) << "nobody holds it: let go";
  ASSERT_TRUE(level.LoadLevel(3)) << "inflated again for the next level";
  EXPECT_EQ(level.moves, 30);
}

TEST_F(LevelFileTest, DamagedStreamsAreRefused) {
  std::vector<uint8_t> packed = LevelFile::Pack(ThreeLevels());
  std::vector<uint8_t> truncated(packed.begin(), packed.begin() + std::ptrdiff_t(packed.size() / 2));
  std::vector<uint8_t> garbage = {0xFF, 0xFF, 0xFF, 0xFF, 0x00, 0x12};
  std::vector<uint8_t> zlibHeader = {0x78, 0x9C, 0x63, 0x60, 0x00, 0x00, 0x00, 0x02, 0x00, 0x01};
  // The format is bare DEFLATE, so an input with a zlib header is refused too, and an empty one
  // must throw instead of giving a file without levels.
  for (const auto& bytes : {truncated, garbage, zlibHeader, std::vector<uint8_t>{}})
    EXPECT_THROW(LevelFile::FromCompressed(bytes), LevelFileError) << bytes.size() << " bytes";
}

// A raw DEFLATE stream of `stored` bytes kept as they are, then `packed` zero
// bytes deflated: a large input that still inflates far beyond itself.
std::vector<uint8_t> StoredThenPacked(size_t stored, size_t packed) {
  std::vector<uint8_t> zeros(std::max(stored, packed));
  z_stream stream{};
  // Negative window bits make zlib write a raw stream without header or checksum.
  deflateInit2(&stream, Z_NO_COMPRESSION, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY);
  // The bound is taken while the level is no compression, so it leaves room for both parts
  // unshrunk and one Z_FINISH call can end the stream.
  std::vector<uint8_t> out(deflateBound(&stream, uLong(stored + packed)));
  stream.next_out = out.data();
  stream.avail_out = uInt(out.size());
  stream.next_in = zeros.data();
  stream.avail_in = uInt(stored);
  deflate(&stream, Z_NO_FLUSH);
  // deflateParams first finishes the input taken so far at the old level, so it has to come after
  // the stored part and before the zeros that are to shrink.
  deflateParams(&stream, Z_BEST_SPEED, Z_DEFAULT_STRATEGY);
  stream.next_in = zeros.data();
  stream.avail_in = uInt(packed);
  EXPECT_EQ(deflate(&stream, Z_FINISH), Z_STREAM_END);
  out.resize(stream.total_out);
  deflateEnd(&stream);
  return out;
}

TEST_F(LevelFileTest, AStreamThatInflatesBeyondTheLimitIsRefused) {
  std::vector<uint8_t> zeros(LevelData::kMaxInflatedBytes + 1);
  EXPECT_THROW(LevelFile::FromCompressed(LevelData::CompressBytes(zeros)), LevelFileError);
  // An input of more than an eighth of the limit: the first buffer already
  // holds more than the limit, and the limit still holds.
  std::vector<uint8_t> large = StoredThenPacked(size_t(9) << 20, size_t(63) << 20);
  // The 9 MiB kept as stored, times 8, are 72 MiB against a limit of 64. Were the input smaller,
  // the first buffer would no longer exceed the limit and the case would lose its point.
  ASSERT_GT(large.size() * 8, LevelData::kMaxInflatedBytes);
  EXPECT_THROW(LevelFile::FromCompressed(large), LevelFileError);
  EXPECT_NO_THROW(LevelData::DecompressBytes(StoredThenPacked(size_t(9) << 20, size_t(55) << 20)))
      << "exactly 64 MiB inflates";
}

TEST_F(LevelFileTest, CountsBeyondTheFormatsLimitsAreRefusedBeforeTheyAreRead) {
  // A table of more levels than a file may hold, complete, all pointing at one record.
  std::vector<int32_t> ints = {LevelFile::kMaxLevelCount + 1};
  // The table is the count plus one offset per level, kMaxLevelCount + 2 integers of four bytes,
  // so this is the first byte behind it.
  int32_t record = 4 * (LevelFile::kMaxLevelCount + 2);
  ints.insert(ints.end(), size_t(LevelFile::kMaxLevelCount + 1), record);
  // A complete record without cells, so that only the number of levels can be the reason for
  // refusing the file.
  for (int32_t v : {1, 1, 2, 3, 1, 0}) ints.push_back(v);
  LittleEndianWriter table;
  for (int32_t v : ints) table.WriteInt32(v);
  EXPECT_THROW(LevelFile::FromCompressed(LevelData::CompressBytes(table.bytes())), LevelFileError);

  // A record may hold 70 rows of 11 cells; one cell more is refused though the bytes are there.
  for (int cells : {LevelData::maxCells, LevelData::maxCells + 1}) {
    LittleEndianWriter writer;
    for (int32_t v : {1, 1, 2, 3, 1, cells}) writer.WriteInt32(v);
    for (int i = 0; i < cells; ++i) writer.WriteInt32(1);
    LittleEndianReader reader(writer.bytes());
    LevelData level;
    if (cells <= LevelData::maxCells) {
      level.LoadBytes(reader);
      EXPECT_EQ(level.map.size(), size_t(cells));
    } else {
      EXPECT_THROW(level.LoadBytes(reader), LevelFileError);
    }
  }
}

TEST_F(LevelFileTest, BrokenTablesAndOffsetsAreRefused) {
  // N too large for its table, a negative N, and the decompressed data too short for N.
  for (auto layout : {Ints({5, 12, 12}), Ints({-1}), Ints({}), Ints({1})})
    EXPECT_THROW(LevelFile::FromCompressed(LevelData::CompressBytes(layout)), LevelFileError);

  // Level 1's record is fine; level 2 points outside the data, level 3 at a
  // record whose cells run past the end.
  std::vector<uint8_t> layout = Ints({3, 16, 4000, 40, 9, 1, 2, 3, 0, 0, 5, 1, 2, 3, 1, 50, 1});
  // The count and three offsets take 16 bytes, where level 1's record begins. The data is 68 bytes
  // long, so 4000 lies outside it, and offset 40 leads to a record that promises 50 cells and has
  // one. The file itself is accepted; the bad entries show only when their level is loaded.
  LevelFile file = LevelFile::FromCompressed(LevelData::CompressBytes(layout));
  LevelData level;
  ASSERT_TRUE(level.LoadLevel(1, file));
  EXPECT_EQ(level.moves, 9);
  for (int number : {2, 3}) {
    engine::LogCapture log;
    // Level 3's record starts with a readable 5 for the moves, yet the 9 must stay: nothing may
    // reach the level before the whole record has been read.
    EXPECT_FALSE(level.LoadLevel(number, file)) << number;
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1u);
    EXPECT_EQ(level.moves, 9) << "a failed load changes nothing";
  }
}

TEST_F(LevelFileTest, TheGameReadsTheLevelsResource) {
  engine::testing::TempAssets assets;
  std::vector<uint8_t> packed = LevelFile::Pack(ThreeLevels());
  assets.Write("Data/levels.bytes", std::string_view(reinterpret_cast<const char*>(packed.data()), packed.size()));
  LevelData level;
  ASSERT_TRUE(level.LoadLevel(3));
  EXPECT_EQ(level.moves, 30);
  ASSERT_TRUE(level.LoadLevel(1));
  EXPECT_EQ(level.moves, 10);
  engine::LogCapture log;
  EXPECT_FALSE(level.LoadLevel(4));
  EXPECT_FALSE(level.LoadLevel(0));
  EXPECT_EQ(level.moves, 10);
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 2u);
}

TEST_F(LevelFileTest, AMissingOrDamagedResourceIsAFailedLoad) {
  engine::testing::TempAssets assets;
  LevelData level;
  {
    engine::LogCapture log;
    EXPECT_FALSE(level.LoadLevel(1));
    EXPECT_TRUE(log.Contains("Data/levels"));
  }
  assets.Write("Data/levels.bytes", "not a deflate stream");
  engine::LogCapture log;
  EXPECT_FALSE(level.LoadLevel(1));
  EXPECT_TRUE(log.Contains("damaged"));
  EXPECT_EQ(level.moves, 0);
}

// The game inflates the shipped file while its window opens; the level read
// later is the one inflated, and a damaged file is still logged at that read.
TEST_F(LevelFileTest, TheResourceInflatedInTheBackgroundIsTheOneReadAndDamageIsLoggedWhenRead) {
  LevelData level;
  {
    engine::testing::TempAssets assets;
    std::vector<uint8_t> packed = LevelFile::Pack(ThreeLevels());
    assets.Write("Data/levels.bytes", std::string(packed.begin(), packed.end()));
    GameLevelSource().InflateInBackground();
    EXPECT_TRUE(level.LoadLevel(2));
    EXPECT_EQ(level.moves, 20);
    // Goes back to the shipped file before the second half, which has to meet the damaged file and
    // not the copy inflated here.
    LevelData::UseShippedLevelFile();
  }
  engine::testing::TempAssets assets;
  assets.Write("Data/levels.bytes", "not a deflate stream");
  GameLevelSource().InflateInBackground();
  // The capture starts after the background work was requested, so the error has to come from
  // LoadLevel; one logged earlier by that work could be missed.
  engine::LogCapture log;
  EXPECT_FALSE(level.LoadLevel(1));
  EXPECT_TRUE(log.Contains("damaged"));
}

TEST_F(LevelFileTest, AChosenLevelFileReplacesTheResource) {
  // The temporary root stays empty, so a level that loads can only come from the chosen file.
  engine::testing::TempAssets assets;
  std::vector<uint8_t> packed = LevelFile::Pack(ThreeLevels());
  std::filesystem::path path = std::filesystem::temp_directory_path() / "hexpop-chosen-levels.bytes";
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(packed.data()), std::streamsize(packed.size()));
  ASSERT_TRUE(LevelData::UseLevelFile(path));
  LevelData level;
  EXPECT_TRUE(level.LoadLevel(2));
  EXPECT_EQ(level.moves, 20);
  {
    engine::LogCapture log;
    EXPECT_FALSE(LevelData::UseLevelFile(path.string() + ".missing"));
    EXPECT_TRUE(log.Contains(".missing"));
  }
  EXPECT_TRUE(level.LoadLevel(3)) << "a refused file leaves the chosen one in use";
  LevelData::UseShippedLevelFile();
  engine::LogCapture log;
  EXPECT_FALSE(level.LoadLevel(3)) << "the temporary resource root has no level file";
  std::filesystem::remove(path);
}

}  // namespace
}  // namespace hexpop
