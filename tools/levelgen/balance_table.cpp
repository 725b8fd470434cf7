/*
 * Parses the balance CSV into a map from level number to tuning, checking each row as it is read.
 * The first bad row ends the read with an error, so a caller never gets a partly filled table.
 */
#include "balance_table.h"

#include <fstream>
#include <sstream>

namespace levelgen {

std::optional<BalanceTable> ReadBalanceTable(const std::string& path, std::string& error) {
  std::ifstream in(path);
  if (!in) {
    error = path + ": cannot be read";
    return std::nullopt;
  }
  BalanceTable table;
  std::string line;
  for (int number = 1; std::getline(in, line); ++number) {
    if (number == 1 || line.empty()) continue;  // the header
    std::istringstream fields(line);
    int level = 0;
    Tuning t;
    // Extraction skips spaces, so the separators are captured and compared to reject rows split by
    // anything but commas.
    char comma[5] = {};
    const bool read = static_cast<bool>(fields >> level >> comma[0] >> t.variant >> comma[1] >> t.moves >> comma[2] >>
                                        t.star1 >> comma[3] >> t.star2 >> comma[4] >> t.star3);
    const bool commas = std::string(comma, 5) == ",,,,,";
    if (!read || !commas || level < 1 || t.variant < 0 || t.moves < 1 || t.star1 <= 0 || t.star2 <= t.star1 ||
        t.star3 <= t.star2) {
      error = path + ":" + std::to_string(number) +
              ": expected level,variant,moves,star1,star2,star3 with variant >= 0, moves >= 1 and 0 < star1 < star2 < "
              "star3, read \"" + line + "\"";
      return std::nullopt;
    }
    // A later row for the same level replaces the earlier one.
    table[level] = t;
  }
  return table;
}

}  // namespace levelgen
