/*
 * Turns the arguments into one file name and one separator, reads the whole file into memory and
 * prints each row that CSV::Split returns. The arguments are settled before the file is opened, so
 * bad usage ends with 2 without touching it. Messages go to stderr, which leaves stdout holding
 * rows alone.
 */
#include "app/csv_command.h"

#include <iostream>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "engine/core/read_file.h"
#include "state/csv.h"

namespace hexpop {
namespace {

struct CsvArguments {
  char separator = ',';
  std::string file;
};

std::optional<char> ReadSeparator(std::string_view text) {
  // Both the word tab and a typed backslash and t stand for the tab; otherwise exactly one byte is
  // accepted.
  if (text == "tab" || text == "\\t") return '\t';
  if (text.size() == 1) return text[0];
  return std::nullopt;
}

std::optional<CsvArguments> ReadArguments(std::span<char* const> args) {
  CsvArguments out;
  bool haveFile = false;
  for (size_t i = 0; i < args.size(); ++i) {
    std::string_view arg = args[i];
    if (arg == "--sep" || arg.starts_with("--sep=")) {
      // A --sep at the end of the line yields an empty value, which ReadSeparator refuses. When
      // --sep is repeated, the last one counts.
      std::string_view value = arg == "--sep" ? (++i < args.size() ? args[i] : "") : arg.substr(6);
      auto separator = ReadSeparator(value);
      if (!separator) return std::nullopt;
      out.separator = *separator;
    } else if (!haveFile && !(arg.starts_with("--") && arg.size() > 2)) {
      out.file = arg;
      haveFile = true;
    } else {
      return std::nullopt;
    }
  }
  if (!haveFile) return std::nullopt;
  return out;
}

}  // namespace

int RunCsv(std::span<char* const> args) {
  auto arguments = ReadArguments(args);
  if (!arguments) {
    std::cerr << kCsvUsage;
    return 2;
  }
  std::string reason;
  std::optional<std::string> text = engine::ReadWholeFile(arguments->file, reason);
  if (!text) {
    std::cerr << "hexpop csv: cannot read " << arguments->file << ": " << reason << "\n";
    return 1;
  }
  for (const CsvRow& row : CSV::Split(*text, arguments->separator))
    // Bytes that are not UTF-8 are shown as U+FFFD rather than failing the listing.
    std::cout << nlohmann::json(row).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << "\n";
  return 0;
}

}  // namespace hexpop
