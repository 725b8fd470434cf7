#include "state/csv.h"

#define PCRE2_CODE_UNIT_WIDTH 8
#include <pcre2.h>

#include <charconv>
#include <cmath>
#include <cstdio>
#include <stdexcept>

#include "engine/core/log.h"

namespace hexpop {

namespace {

// The cell pattern, written for ',' and compiled per separator. First branch:
// an unquoted cell between separators (or line ends). Second branch: the body
// of a quoted cell, after the separator and the opening quote (or after a
// quote at the line start), running over quote pairs up to a closing quote.
// Both repeats are possessive: a cell never needs to give characters back, and
// a backtracking repeat costs the matcher stack per character, which ran out
// (PCRE2_ERROR_JIT_STACKLIMIT) on quoted cells of about a kilobyte.
constexpr std::string_view kCellPattern = R"((?<=^|,)[^",]*+(?=,|$)|(?<=^"|,")(?:[^"]++|"")*+(?=",?|$))";

std::string PatternFor(char separator) {
  char escaped[16];
  std::snprintf(escaped, sizeof escaped, "\\x{%02x}", static_cast<unsigned char>(separator));
  std::string pattern;
  for (char c : kCellPattern) pattern += c == ',' ? std::string(escaped) : std::string(1, c);
  return pattern;
}

struct CompiledPattern {
  pcre2_code* code = nullptr;
  explicit CompiledPattern(char separator) {
    std::string pattern = PatternFor(separator);
    int error;
    PCRE2_SIZE offset;
    code = pcre2_compile(reinterpret_cast<PCRE2_SPTR>(pattern.data()), pattern.size(), PCRE2_NO_AUTO_CAPTURE, &error,
                         &offset, nullptr);
    if (code) pcre2_jit_compile(code, PCRE2_JIT_COMPLETE);
  }
  ~CompiledPattern() { pcre2_code_free(code); }
};

const pcre2_code* CellPattern(char separator) {
  static std::map<char, std::unique_ptr<CompiledPattern>> compiled;
  auto& slot = compiled[separator];
  if (!slot) slot = std::make_unique<CompiledPattern>(separator);
  return slot->code;
}

// The successive matches of the cell pattern. After an empty match the next
// search starts one character further on, so an empty cell is never followed
// by a match that begins at the same place. A matcher failure (a resource
// limit) is logged and keeps the rest of the line as one cell, never cutting it.
CsvRow SplitLine(std::string_view line, size_t lineNumber, const pcre2_code* pattern, pcre2_match_data* match) {
  CsvRow cells;
  auto subject = reinterpret_cast<PCRE2_SPTR>(line.data());
  size_t start = 0;
  while (start <= line.size()) {
    const int rc = pcre2_match(pattern, subject, line.size(), start, 0, match, nullptr);
    if (rc == PCRE2_ERROR_NOMATCH) break;
    if (rc < 0) {
      PCRE2_UCHAR reason[120];
      pcre2_get_error_message(rc, reason, sizeof reason);
      engine::Log::Error("Csv split: line " + std::to_string(lineNumber) + " could not be split after byte " +
                         std::to_string(start) + " (" + reinterpret_cast<const char*>(reason) +
                         "); the rest of the line is kept as one cell");
      cells.emplace_back(line.substr(start));
      break;
    }
    const PCRE2_SIZE* span = pcre2_get_ovector_pointer(match);
    cells.emplace_back(line.substr(span[0], span[1] - span[0]));
    start = span[1] > span[0] ? span[1] : span[1] + 1;
  }
  return cells;
}

std::string Lower(std::string_view text) {
  std::string out(text);
  for (char& c : out)
    if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
  return out;
}

std::string_view TrimSpaces(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  return s;
}

// Decimal integer: optional spaces around, optional sign.
int32_t ParseInt(std::string_view cell) {
  std::string_view s = TrimSpaces(cell);
  if (s.size() > 1 && s.front() == '+') s.remove_prefix(1);
  int32_t value = 0;
  auto [end, error] = std::from_chars(s.data(), s.data() + s.size(), value);
  if (error == std::errc::result_out_of_range) throw std::out_of_range("'" + std::string(cell) + "' is too large for an int");
  if (error != std::errc() || end != s.data() + s.size() || s.empty())
    throw std::invalid_argument("'" + std::string(cell) + "' is not an integer");
  return value;
}

// Decimal number with sign, point and exponent, in the invariant format (no
// thousands separators, "." as the decimal mark); read as double.
double ParseNumber(std::string_view cell) {
  std::string_view s = TrimSpaces(cell);
  if (s.size() > 1 && s.front() == '+') s.remove_prefix(1);
  double value = 0;
  auto [end, error] = std::from_chars(s.data(), s.data() + s.size(), value, std::chars_format::general);
  if (error != std::errc() || end != s.data() + s.size() || s.empty() || !std::isfinite(value))
    throw std::invalid_argument("'" + std::string(cell) + "' is not a number");
  return value;
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// "#RGB", "#RGBA", "#RRGGBB" or "#RRGGBBAA"; anything else is opaque black.
engine::Color ParseHtmlColor(std::string_view cell) {
  const size_t digits = cell.size() - 1;
  if (cell.empty() || cell[0] != '#' || (digits != 3 && digits != 4 && digits != 6 && digits != 8))
    return engine::Color::Black();
  for (char c : cell.substr(1))
    if (HexDigit(c) < 0) return engine::Color::Black();
  const bool shortForm = digits <= 4;
  auto channel = [&](size_t i) {
    if (shortForm) return float(HexDigit(cell[1 + i]) * 17) / 255.f;
    return float(HexDigit(cell[1 + 2 * i]) * 16 + HexDigit(cell[2 + 2 * i])) / 255.f;
  };
  const bool hasAlpha = digits == 4 || digits == 8;
  return {channel(0), channel(1), channel(2), hasAlpha ? channel(3) : 1.f};
}

// Always cut at commas, whatever the table's separator; bad parts read as 0.
engine::Value ParseIntList(const std::string& cell) {
  engine::List values;
  size_t from = 0;
  for (;;) {
    size_t comma = cell.find(',', from);
    std::string_view part = std::string_view(cell).substr(from, comma == std::string::npos ? std::string::npos : comma - from);
    int32_t value = 0;
    try {
      value = ParseInt(part);
    } catch (const std::exception&) {
    }
    values.push_back(value);
    if (comma == std::string::npos) break;
    from = comma + 1;
  }
  return engine::Value::NewList(std::move(values));
}

struct Column {
  const engine::FieldInfo* field = nullptr;
  const CSV::Converter* converter = nullptr;
};

const CSV::Converter* ConverterFor(const engine::FieldInfo& field) {
  if (const engine::Attribute* named = field.attributes.Find("CsvParse");
      named && !named->args.empty() && named->args[0].Is(engine::ValueKind::String)) {
    auto& byName = CSV::name2funcs();
    if (auto it = byName.find(named->args[0].AsString()); it != byName.end()) return &it->second;
  }
  auto& byType = CSV::type2funcs();
  auto it = byType.find(field.type);
  return it == byType.end() ? nullptr : &it->second;
}

// The public instance fields of the type and its bases, by lower-cased name.
std::map<std::string, const engine::FieldInfo*> FieldsByName(const engine::TypeInfo* type) {
  std::map<std::string, const engine::FieldInfo*> out;
  for (const engine::TypeInfo* t = type; t; t = t->base)
    for (const auto& f : t->fields)
      if (!f->isStatic) out.emplace(Lower(f->name), f.get());
  return out;
}

std::vector<Column> Columns(const engine::TypeInfo* type, const CsvRow& header) {
  auto fields = FieldsByName(type);
  std::vector<Column> columns;
  for (const std::string& cell : header) {
    std::string name = Lower(cell);
    auto it = fields.find(name);
    if (it == fields.end()) {
      engine::Log::Warning("Csv parse missing field. Type:" + type->name + " Field:" + name);
      columns.emplace_back();
      continue;
    }
    columns.push_back({it->second, ConverterFor(*it->second)});
  }
  return columns;
}

void FillCell(engine::Object& record, const engine::TypeInfo* type, const Column& column, const std::string& cell,
              size_t rowIndex) {
  try {
    if (!column.converter)
      throw std::invalid_argument("no converter for fields of type " +
                                  (column.field->type ? column.field->type->name : std::string("?")));
    column.field->Set(&record, (*column.converter)(cell));
  } catch (const std::exception& error) {
    engine::Log::Error("Csv Parse Error. Type:" + type->name + " Field:" + column.field->name +
                       " Line:" + std::to_string(rowIndex + 1) + " Val:" + cell + "\n" + error.what());
  }
}

}  // namespace

CsvTable CSV::Split(std::string_view text, char separator) {
  CsvTable rows;
  if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);  // a UTF-8 mark some editors write
  const pcre2_code* pattern = CellPattern(separator);
  pcre2_match_data* match = pcre2_match_data_create_from_pattern(pattern, nullptr);
  size_t lineStart = 0;
  while (lineStart < text.size()) {
    size_t lineEnd = text.find_first_of("\r\n", lineStart);
    if (lineEnd == std::string_view::npos) lineEnd = text.size();
    rows.push_back(SplitLine(text.substr(lineStart, lineEnd - lineStart), rows.size() + 1, pattern, match));
    lineStart = lineEnd;
    if (lineStart < text.size() && text[lineStart] == '\r') ++lineStart;
    if (lineStart < text.size() && text[lineStart] == '\n') ++lineStart;
  }
  pcre2_match_data_free(match);
  return rows;
}

std::vector<std::shared_ptr<engine::Object>> CSV::Parse(const engine::TypeInfo* type, const CsvTable& rows,
                                                       size_t startLine) {
  std::vector<std::shared_ptr<engine::Object>> records;
  if (!type || !type->create) {
    engine::Log::Error("Csv parse: the record type is not registered as a default-constructible type");
    return records;
  }
  if (startLine >= rows.size()) {
    engine::Log::Error("Csv parse: no header row at line " + std::to_string(startLine + 1) + " for " + type->name);
    return records;
  }
  std::vector<Column> columns = Columns(type, rows[startLine]);
  for (size_t r = startLine + 1; r < rows.size(); ++r) {
    std::shared_ptr<engine::Object> record = type->create();
    const CsvRow& row = rows[r];
    for (size_t i = 0; i < row.size() && i < columns.size(); ++i)
      if (columns[i].field) FillCell(*record, type, columns[i], row[i], r);
    records.push_back(std::move(record));
  }
  return records;
}

const std::map<const engine::TypeInfo*, CSV::Converter>& CSV::type2funcs() {
  static const std::map<const engine::TypeInfo*, Converter> converters = {
      {engine::TypeOf<std::string>(), [](const std::string& cell) { return engine::Value(cell); }},
      {engine::TypeOf<bool>(), [](const std::string& cell) { return engine::Value(cell == "1" || cell == "true"); }},
      {engine::TypeOf<int32_t>(),
       [](const std::string& cell) { return engine::Value(cell.empty() ? 0 : ParseInt(cell)); }},
      {engine::TypeOf<float>(),
       [](const std::string& cell) { return engine::Value(float(cell.empty() ? 0.0 : ParseNumber(cell))); }},
      {engine::TypeOf<engine::Color>(), [](const std::string& cell) { return engine::Value(ParseHtmlColor(cell)); }},
      {engine::TypeOf<std::vector<int32_t>>(), ParseIntList},
  };
  return converters;
}

std::map<std::string, CSV::Converter, std::less<>>& CSV::name2funcs() {
  static std::map<std::string, Converter, std::less<>> converters;
  return converters;
}

}  // namespace hexpop
