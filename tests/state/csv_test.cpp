/*
 * Checks CSV reading at two levels: Split turns text into rows of string cells, and Parse matches
 * a header row to the reflected fields of a type and converts each cell by the field's type. The
 * fixture registers Record and a named converter once, before the first test, because Parse finds
 * both through that registration. Conversion problems do not stop a parse, so the tests capture
 * the log and look at the record that was still produced.
 */
#include "state/csv.h"

#include <gtest/gtest.h>

#include "engine/core/log.h"

namespace {

using namespace engine;
using hexpop::CSV;
using hexpop::CsvTable;

// A record with a field of every converted type.
struct Record : Object {
  ENGINE_REFLECTED(Record)
  std::string id;
  // The defaults matter to the tests: a cell that cannot be converted leaves its field at this
  // value.
  bool flag = false;
  int32_t count = 0;
  float amount = 0;
  Color color{};
  std::vector<int32_t> levels;
  std::string code;  // converted by the named converter "upper"
};

class CsvTest : public ::testing::Test {
 protected:
  // Runs once for the whole suite, since the type and the converter are registered globally and
  // not per fixture object.
  static void SetUpTestSuite() {
    Reflection()
        .Class<Record>("Record", Assembly::Game)
        .Field("id", &Record::id)
        .Field("flag", &Record::flag)
        .Field("count", &Record::count)
        .Field("amount", &Record::amount)
        .Field("color", &Record::color)
        .Field("levels", &Record::levels)
        .Field("code", &Record::code)
        .Attr("CsvParse", {"upper"});
    // Throwing is how a converter refuses a cell. The exception's text ends up in the logged
    // error, after the cell's value.
    CSV::Register<std::string>("upper", [](const std::string& cell) {
      if (cell.empty()) throw std::invalid_argument("empty code");
      std::string out = cell;
      // The cast is needed because toupper is undefined for negative values other than EOF, and a
      // plain char may be negative for bytes above 127.
      for (char& c : out) c = char(std::toupper(static_cast<unsigned char>(c)));
      return out;
    });
  }

  // One record from a header and one row, with ';' as separator so cells can hold commas.
  static std::shared_ptr<Record> One(const std::string& header, const std::string& row) {
    // The id column in front keeps the row from being empty. Without it, an empty cell would make
    // the text "count\n", whose final line break adds no row, and there would be no record to
    // check.
    auto records = CSV::Parse<Record>("id;" + header + "\nr;" + row, ';');
    // Null lets the caller stop with ASSERT_TRUE instead of indexing an empty list.
    return records.size() == 1 ? records[0] : nullptr;
  }
};

// Two of these go into the quoted case, giving one cell of 600005 characters.
const std::string kLong(300000, 'a');

struct SplitCase {
  const char* name;
  std::string text;
  char separator;
  CsvTable rows;
};

// A line with n separators outside quotes gives n + 1 cells, so ",," gives three empty ones. The
// exception is a quote inside an unquoted cell: x,a"b,y yields just x and y, which moves later
// cells one column to the left. The outer quotes of a quoted cell are removed, but doubled quotes
// inside it are not reduced to one.
TEST_F(CsvTest, SplitsLinesIntoCellsAsTheCellPatternDoes) {
  const SplitCase cases[] = {
      // plain cells
      {"three cells", "a,b,c", ',', {{"a", "b", "c"}}},
      {"empty cell between", "a,,b", ',', {{"a", "", "b"}}},
      {"trailing separator", "a,", ',', {{"a", ""}}},
      {"leading separator", ",a", ',', {{"", "a"}}},
      {"only separators", ",,", ',', {{"", "", ""}}},
      {"cells are not trimmed", " a , b ", ',', {{" a ", " b "}}},
      // lines
      {"empty line gives one empty cell", "a\n\nb", ',', {{"a"}, {""}, {"b"}}},
      {"final line break adds no row", "a\n", ',', {{"a"}}},
      {"empty text has no rows", "", ',', {}},
      {"CR LF", "a,b\r\nc\r\n", ',', {{"a", "b"}, {"c"}}},
      {"CR alone", "a\rb", ',', {{"a"}, {"b"}}},
      {"mixed line ends", "a\r\n\rb\nc", ',', {{"a"}, {""}, {"b"}, {"c"}}},
      {"byte order mark is skipped", "\xEF\xBB\xBFid,x", ',', {{"id", "x"}}},
      // quoted cells
      {"quoted cell holds separators", "x,\"1,2\",y", ',', {{"x", "1,2", "y"}}},
      {"quote pairs stay doubled", "x,\"say \"\"hi\"\"\",y", ',', {{"x", "say \"\"hi\"\"", "y"}}},
      {"quoted last cell", "x,\"a,b\"", ',', {{"x", "a,b"}}},
      {"quoted empty cell", "x,\"\",y", ',', {{"x", "", "y"}}},
      {"quoted first cell", "\"a,b\",c", ',', {{"a,b", "c"}}},
      {"unclosed quote runs to the line end", "x,\"a,b", ',', {{"x", "a,b"}}},
      {"quote inside an unquoted cell drops that cell", "x,a\"b,y", ',', {{"x", "y"}}},
      {"UTF-8 text", "ключ,价格", ',', {{"ключ", "价格"}}},
      // other separators, including regex metacharacters
      {"semicolon", "a;1,2;;b", ';', {{"a", "1,2", "", "b"}}},
      {"tab", "a\tb", '\t', {{"a", "b"}}},
      {"pipe", "a|\"b|c\"|", '|', {{"a", "b|c", ""}}},
      {"dot", "a.b", '.', {{"a", "b"}}},
      // long cells (a backtracking matcher runs out of stack near a kilobyte)
      {"long quoted cell", "x,\"" + kLong + ",\"\"" + kLong + "\"\"\",y", ',', {{"x", kLong + ",\"\"" + kLong + "\"\"", "y"}}},
      {"long unquoted cell", kLong + "," + kLong, ',', {{kLong, kLong}}},
  };
  for (const auto& c : cases) EXPECT_EQ(CSV::Split(c.text, c.separator), c.rows) << c.name;
}

TEST_F(CsvTest, FillsRecordFieldsByHeaderNameIgnoringCase) {
  auto records = CSV::Parse<Record>("ID,Count,FLAG\nbomb,3,1\nrocket,,true\n");
  ASSERT_EQ(records.size(), 2u);
  EXPECT_EQ(records[0]->id, "bomb");
  EXPECT_EQ(records[0]->count, 3);
  EXPECT_TRUE(records[0]->flag);
  EXPECT_EQ(records[1]->id, "rocket");
  EXPECT_EQ(records[1]->count, 0);
}

// Flags are true for exactly "1" or "true"; other words, "True" included, are false without
// failing the parse. Short colours double each digit, so the 8 in "#00f8" becomes 0x88 = 136, and
// a malformed colour becomes black. In a list, an unreadable or empty element becomes 0 in its
// place, so "1, 2," gives three numbers and an empty cell gives one.
TEST_F(CsvTest, ConvertsCellsByFieldType) {
  struct Case {
    const char* column;
    const char* cell;
    // A predicate rather than an expected value, because the fields under test have different
    // types.
    std::function<bool(const Record&)> holds;
  };
  const Case cases[] = {
      {"flag", "True", [](const Record& r) { return !r.flag; }},
      {"flag", "true", [](const Record& r) { return r.flag; }},
      {"flag", "1", [](const Record& r) { return r.flag; }},
      {"flag", "yes", [](const Record& r) { return !r.flag; }},
      {"count", "", [](const Record& r) { return r.count == 0; }},
      {"count", "-42", [](const Record& r) { return r.count == -42; }},
      {"count", " +7 ", [](const Record& r) { return r.count == 7; }},
      {"amount", "", [](const Record& r) { return r.amount == 0; }},
      {"amount", "-1.5e2", [](const Record& r) { return r.amount == -150.f; }},
      {"amount", "0.1", [](const Record& r) { return r.amount == 0.1f; }},
      {"color", "#ff000080", [](const Record& r) { return r.color == Color{1, 0, 0, 128 / 255.f}; }},
      {"color", "#0F0", [](const Record& r) { return r.color == Color{0, 1, 0, 1}; }},
      {"color", "#00f8", [](const Record& r) { return r.color == Color{0, 0, 1, 136 / 255.f}; }},
      {"color", "#00ff00", [](const Record& r) { return r.color == Color{0, 1, 0, 1}; }},
      {"color", "red", [](const Record& r) { return r.color == Color::Black(); }},
      {"color", "#12345", [](const Record& r) { return r.color == Color::Black(); }},
      {"color", "#gg0000", [](const Record& r) { return r.color == Color::Black(); }},
      {"levels", "3,x,5", [](const Record& r) { return r.levels == std::vector<int32_t>{3, 0, 5}; }},
      {"levels", "", [](const Record& r) { return r.levels == std::vector<int32_t>{0}; }},
      {"levels", "1, 2,", [](const Record& r) { return r.levels == std::vector<int32_t>{1, 2, 0}; }},
      {"code", "ab", [](const Record& r) { return r.code == "AB"; }},
  };
  for (const auto& c : cases) {
    auto record = One(c.column, c.cell);
    ASSERT_TRUE(record) << c.column << " " << c.cell;
    EXPECT_TRUE(c.holds(*record)) << c.column << " '" << c.cell << "'";
  }
}

// Numbers must fit the field and use up the whole cell: 99999999999 exceeds the int32 maximum of
// 2147483647, and "1.5" is refused for an integer rather than cut to 1.
TEST_F(CsvTest, ABadCellIsLoggedWithItsLineAndKeepsTheDefault) {
  struct Case {
    const char* column;
    const char* cell;
    const char* message;
  };
  const Case cases[] = {
      {"count", "abc", "Csv Parse Error. Type:Record Field:count Line:3 Val:abc"},
      {"count", "99999999999", "Csv Parse Error. Type:Record Field:count Line:3 Val:99999999999"},
      {"count", "1.5", "Csv Parse Error. Type:Record Field:count Line:3 Val:1.5"},
      {"amount", "1,5", "Csv Parse Error. Type:Record Field:amount Line:3 Val:1,5"},
      {"amount", "nan", "Csv Parse Error. Type:Record Field:amount Line:3 Val:nan"},
      {"code", "", "Csv Parse Error. Type:Record Field:code Line:3 Val:\nempty code"},
  };
  for (const auto& c : cases) {
    // Created anew for each case, so the first captured line belongs to this case.
    LogCapture log;
    auto records = CSV::Parse<Record>(std::string("id;") + c.column + "\nfirst\nsecond;" + c.cell, ';');
    ASSERT_EQ(records.size(), 2u) << c.cell;
    EXPECT_EQ(records[1]->id, "second") << "the other cells of the row are kept";
    EXPECT_EQ(records[1]->count, 0);
    EXPECT_EQ(records[1]->amount, 0);
    EXPECT_EQ(records[1]->code, "");
    // Exactly one error also shows that the row "first", which has no cell for the column, is not
    // converted: for "code" an empty cell would have thrown there too.
    ASSERT_EQ(log.Count(LogLevel::Error), 1u) << c.cell;
    // Compares the beginning only, so the logged text may go on after the expected part.
    EXPECT_TRUE(log.lines()[0].text.starts_with(c.message)) << log.lines()[0].text;
  }
}

TEST_F(CsvTest, UnknownColumnsWarnOnceAndAreIgnored) {
  LogCapture log;
  auto records = CSV::Parse<Record>("id,Extra\na,1\nb,2");
  ASSERT_EQ(records.size(), 2u);
  // There are two data rows but one warning, so it is given per column and not per row. The name
  // is logged in lower case: "Extra" appears as "extra".
  EXPECT_EQ(log.Count(LogLevel::Warning), 1u);
  EXPECT_TRUE(log.Contains("Csv parse missing field. Type:Record Field:extra"));
}

// Missing cells leave the defaults and surplus cells are dropped, both without a log line. The
// text ends in two line breaks: the first ends the "long" row, the second ends an empty line,
// which counts as the third record.
TEST_F(CsvTest, ShortAndLongRowsStillGiveRecords) {
  LogCapture log;
  auto records = CSV::Parse<Record>("id,count,flag\nshort\nlong,2,1,surplus,cells\n\n");
  ASSERT_EQ(records.size(), 3u);
  EXPECT_EQ(records[0]->id, "short");
  EXPECT_EQ(records[0]->count, 0);
  EXPECT_EQ(records[1]->count, 2);
  EXPECT_TRUE(records[1]->flag);
  EXPECT_EQ(records[2]->id, "") << "an empty line is a record with an empty first cell";
  EXPECT_EQ(log.lines().size(), 0u);
}

TEST_F(CsvTest, TheHeaderIsReadAtTheStartLine) {
  // The start line counts from 0, so 1 skips the comment line and takes "id,count" as the header.
  auto records = CSV::Parse<Record>("a comment line\nid,count\nx,1", ',', 1);
  ASSERT_EQ(records.size(), 1u);
  EXPECT_EQ(records[0]->count, 1);
  LogCapture log;
  // With no line at the start position there is no header. That is logged as an error and gives an
  // empty list rather than an exception.
  EXPECT_TRUE(CSV::Parse<Record>("", ',', 0).empty());
  EXPECT_EQ(log.Count(LogLevel::Error), 1u);
}

}  // namespace
