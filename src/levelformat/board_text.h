#pragma once
// A board written as text, one line per row, for `hexpop levels show` and for
// test fixtures. Odd rows are indented by one space (they sit half a cell to
// the right); tokens are separated by spaces; a row may stop before its 11th
// cell. A token is a kind letter followed by optional marks:
//
//   .  empty    R red    Y yellow   G green   B blue      V violet   T turquoise
//   X  random   P random from the level's pool
//   A  gray     S stone  H black hole         D dandelion M slime bomb
//   O  bomb ball         I paint ball         E dye ball
//
//   /C   half colour C (a kind letter), on balls whose bits 8–11 are a colour
//   +N   effectiveRadius N (hex digit), on RADAR balls and kinds A … E
//   r radar   nN num with counter N (hex digit)   k rocket   x next
//   l lock1   l2 lock2   w water   i frozen (ice)   c cobweb
//   s shield1 s2 shield2 f fly     o mouth open     o2 mouth closed
//
//   $HEX  any other cell value, as stored (kind 17, stray bits, ...)
//
// Example: "R Gl2 B+2r Vn3 Y/G" is red, green with LOCK2, blue radar of
// radius 2, violet NUM with counter 3, yellow with a green half.
#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace hexpop {

// A board text that does not read; the message names the row, the column and
// the token ("row 2, column 5, token 'Rq': unknown mark 'q'").
class BoardTextError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The token of one cell value; every value has one.
std::string CellToken(int32_t value);
// The cell value of one token; throws BoardTextError (without row and column).
int32_t ReadCellToken(std::string_view token);

// The board of `cells` (row-major, 11 per row), rows up to the last one that
// holds a non-empty cell, each line ending with a line feed.
std::string WriteBoardText(std::span<const int32_t> cells);
// The cells of a board text: 11 per row, cells a row leaves out are 0. Lines
// of only white space are skipped, so an empty row is written with dots.
// Throws BoardTextError.
std::vector<int32_t> ReadBoardText(std::string_view text);

}  // namespace hexpop
