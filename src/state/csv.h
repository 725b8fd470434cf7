#pragma once
// CSV tables: a text split into rows of cells, and lists of plain records
// filled from them.
//
// Split reads the text line by line (CR, LF or CR LF; a final line break adds
// no row) and cuts each line into cells, never trimming them:
//   a,,b          -> a | (empty) | b       a,  -> a | (empty)
//   (empty line)  -> one empty cell
//   x,"1,2",y     -> x | 1,2 | y           a quoted cell may hold separators
//   x,"say ""hi""",y -> x | say ""hi"" | y quote pairs stay as written
//   "a,b",c       -> a,b | c               the first cell may be quoted too
// An unquoted cell cannot hold a quote; a quoted cell ends at the first quote
// that is not part of a pair (normally the one before the separator).
//
// Parse fills records: the row at startLine names the columns (letter case
// ignored); every later row becomes one record of T whose reflected instance
// fields of those names are set through converters chosen by the field's
// type, or by a name given with the field attribute "CsvParse" (args: the
// converter's name). A column without a field is ignored with a warning; a
// cell that does not convert is logged with its line and keeps the field's
// default; short rows leave the remaining fields at their defaults; every row
// gives a record.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/reflection.h"

namespace hexpop {

using CsvRow = std::vector<std::string>;
using CsvTable = std::vector<CsvRow>;

class CSV {
 public:
  // Cell text to field value; throws (any std::exception) for a cell it cannot read.
  using Converter = std::function<engine::Value(const std::string& cell)>;

  static CsvTable Split(std::string_view text, char separator = ',');

  template <class T>
  static std::vector<std::shared_ptr<T>> Parse(std::string_view text, char separator = ',', size_t startLine = 0) {
    return Parse<T>(Split(text, separator), startLine);
  }
  template <class T>
  static std::vector<std::shared_ptr<T>> Parse(const CsvTable& rows, size_t startLine = 0) {
    std::vector<std::shared_ptr<T>> out;
    for (auto& record : Parse(engine::TypeOf<T>(), rows, startLine))
      out.push_back(std::static_pointer_cast<T>(record));
    return out;
  }
  // The untyped form: records of a registered, default-constructible type.
  static std::vector<std::shared_ptr<engine::Object>> Parse(const engine::TypeInfo* type, const CsvTable& rows,
                                                           size_t startLine = 0);

  // Stores a named converter (cell text -> T), replacing an earlier one of that name.
  template <class T, class F>
  static void Register(std::string name, F converter) {
    name2funcs()[std::move(name)] = [converter = std::move(converter)](const std::string& cell) {
      return engine::ToValue<T>(converter(cell));
    };
  }

  // The converters by field type, fixed at start: string, bool, int, float,
  // colour and list of int.
  static const std::map<const engine::TypeInfo*, Converter>& type2funcs();
  static std::map<std::string, Converter, std::less<>>& name2funcs();
};

}  // namespace hexpop
