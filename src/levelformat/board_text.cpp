/*
 * Translates boards between 32-bit cell values and text. Writing decodes each cell and spells it
 * with letters, or as raw hexadecimal where the letters cannot express it, so that a written token
 * reads back as the same value. Reading splits the text into lines and tokens, builds the fields
 * of each cell and encodes them. Both directions share the two letter tables, whose order must
 * stay that of the enums. A bad token throws, and the board reader adds the row and column to the
 * message.
 */
#include "levelformat/board_text.h"

#include <cstring>
#include <optional>

#include "levelformat/cell_value.h"
#include "levelformat/level_data.h"

namespace hexpop {
namespace {

// Letter of each kind 0 … 16, indexed by BallColor.
constexpr char kKindLetters[] = ".RYGBVTXPASHDMOIE";
// The terminating zero is not counted: 17 letters for the kinds 0 to 16.
static_assert(sizeof(kKindLetters) - 1 == size_t(BallColor::MAX));

// Marks of the states, indexed by BallState. A state that is the second of a
// pair (LOCK2, SHIELD2, MOUTH_CLOSED) is its partner's letter and a '2'.
struct StateMark {
  char letter;
  // Written as a trailing '2'. Such an entry must directly follow its partner in the table,
  // because ReadCellToken steps from the one to the next.
  bool second;
};
constexpr StateMark kStateMarks[] = {
    {'r', false}, {'n', false}, {'k', false}, {'x', false}, {'l', false}, {'l', true},  {'w', false},
    {'i', false}, {'c', false}, {'s', false}, {'s', true},  {'f', false}, {'o', false}, {'o', true},
};
static_assert(std::size(kStateMarks) == size_t(BallState::MAX));

// Bits 0 to 13, which is 0x3FFF; a cell with a higher state bit has no mark for it and is written
// raw.
constexpr uint32_t kKnownStateBits = (1u << uint32_t(BallState::MAX)) - 1;

char HexDigit(int value) { return "0123456789ABCDEF"[value & 0xF]; }

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

std::optional<int> KindOfLetter(char letter) {
  // strchr also finds the terminating zero, so without this test a missing letter would come out
  // as kind 17.
  const char* found = letter ? std::strchr(kKindLetters, letter) : nullptr;
  if (!found) return std::nullopt;
  return int(found - kKindLetters);
}

// Whether the notation can say this cell; the others are written as $HEX.
bool HasToken(const CellFields& cell) {
  // Only the value 0 is written as a dot. An empty cell with stray bits, or of kind 17, would lose
  // them and goes out raw.
  if (!MakesBall(cell)) return EncodeCell(cell) == 0;
  if ((uint32_t(cell.states) & ~kKnownStateBits) != 0) return false;
  // The counter is only written with NUM.
  return cell.counter == 0 || HasState(cell.states, BallState::NUM);
}

std::string RawToken(int32_t value) {
  std::string hex;
  // Unsigned, so that the shift brings in zeros and a negative value ends too: -1 becomes
  // "$FFFFFFFF".
  uint32_t v = uint32_t(value);
  do {
    hex.insert(hex.begin(), HexDigit(int(v & 0xF)));
    v >>= 4;
  } while (v != 0);
  return "$" + hex;
}

[[noreturn]] void Refuse(std::string_view token, const std::string& why) {
  throw BoardTextError("token '" + std::string(token) + "': " + why);
}

int32_t ReadRawToken(std::string_view token) {
  std::string_view digits = token.substr(1);
  // Eight digits fill 32 bits exactly, so the sum below cannot overflow.
  if (digits.empty() || digits.size() > 8) Refuse(token, "'$' takes one to eight hexadecimal digits");
  uint32_t value = 0;
  for (char c : digits) {
    int digit = HexValue(c);
    if (digit < 0) Refuse(token, "'$' takes one to eight hexadecimal digits");
    value = value * 16 + uint32_t(digit);
  }
  return int32_t(value);
}

}  // namespace

std::string CellToken(int32_t value) {
  // For example 0x00200003 has kind 3 and state bit 5, LOCK2, and becomes "Gl2".
  CellFields cell = DecodeCell(value);
  if (!HasToken(cell)) return RawToken(value);
  if (!MakesBall(cell)) return ".";
  std::string token(1, kKindLetters[cell.kind]);
  if (cell.nibble != 0) {
    token += NibbleIsRadius(cell) ? '+' : '/';
    token += NibbleIsRadius(cell) ? HexDigit(cell.nibble) : kKindLetters[cell.nibble];
  }
  for (int state = 0; state < int(BallState::MAX); ++state) {
    if (!HasState(cell.states, BallState(state))) continue;
    token += kStateMarks[state].letter;
    if (kStateMarks[state].second) token += '2';
    // Written even when the counter is 0, as "n0", because the reader insists on a digit after
    // 'n'.
    if (BallState(state) == BallState::NUM) token += HexDigit(cell.counter);
  }
  return token;
}

int32_t ReadCellToken(std::string_view token) {
  if (token.empty()) Refuse(token, "empty token");
  if (token[0] == '$') return ReadRawToken(token);
  if (token == ".") return 0;
  std::optional<int> kind = KindOfLetter(token[0]);
  // Kind 0 is the dot, which is valid only as a whole token; ".r" is refused here.
  if (!kind || *kind == 0) Refuse(token, std::string("unknown kind letter '") + token[0] + "'");
  CellFields cell;
  cell.kind = *kind;
  // Remembered until all marks are read, because a later 'r' can decide what the bits mean: in
  // "B+2r" the radius comes before the state that allows it.
  enum class Nibble { None, Half, Radius } nibble = Nibble::None;
  for (size_t i = 1; i < token.size(); ++i) {
    char c = token[i];
    if (c == '/' || c == '+') {
      if (nibble != Nibble::None) Refuse(token, "a ball has one half colour or radius");
      // At the end of the token the zero character stands in; neither lookup accepts it, so "R/"
      // and "R+" are refused below.
      char value = i + 1 < token.size() ? token[++i] : '\0';
      std::optional<int> v = c == '/' ? KindOfLetter(value) : std::optional<int>(HexValue(value));
      if (!v || *v <= 0)
        Refuse(token, c == '/' ? "'/' takes a kind letter" : "'+' takes a hexadecimal digit from 1 to F");
      cell.nibble = *v;
      nibble = c == '/' ? Nibble::Half : Nibble::Radius;
      continue;
    }
    // Finds the plain mark first; the second of a pair is reached only through the '2' that
    // follows.
    int state = 0;
    while (state < int(BallState::MAX) && !(kStateMarks[state].letter == c && !kStateMarks[state].second)) ++state;
    if (state == int(BallState::MAX)) Refuse(token, std::string("unknown mark '") + c + "'");
    // The '2' is taken only if the next table entry is a second one: "l2" moves from index 4 to 5,
    // while in "r2" the '2' is left over and refused as an unknown mark.
    if (i + 1 < token.size() && token[i + 1] == '2' && state + 1 < int(BallState::MAX) &&
        kStateMarks[state + 1].second) {
      ++state;
      ++i;
    }
    // Setting the bit again would change nothing, so a repeated mark has to be caught here.
    if (HasState(cell.states, BallState(state)))
      Refuse(token, std::string("state ") + BallStateName(BallState(state)) + " given twice");
    cell.states |= MaskOf(BallState(state));
    if (BallState(state) == BallState::NUM) {
      // The character after 'n' is always taken as the digit: "nc" is counter 12, not a NUM ball
      // with a cobweb.
      int counter = i + 1 < token.size() ? HexValue(token[i + 1]) : -1;
      if (counter < 0) Refuse(token, "'n' takes the counter as a hexadecimal digit");
      cell.counter = counter;
      ++i;
    }
  }
  // Bits 8–11 are read as a radius or as a half colour depending on the ball,
  // so a mark that would be read the other way is a mistake in the fixture.
  if (nibble == Nibble::Half && NibbleIsRadius(cell))
    Refuse(token, "this ball's bits 8-11 are its radius: write +N, not a half colour");
  if (nibble == Nibble::Radius && !NibbleIsRadius(cell))
    Refuse(token, "this ball's bits 8-11 are a half colour: write /C, not a radius");
  return EncodeCell(cell);
}

std::string WriteBoardText(std::span<const int32_t> cells) {
  // Trailing zeros are dropped, so a board of zeros gives an empty text. The last row kept is
  // still filled up with dots.
  size_t used = cells.size();
  while (used > 0 && cells[used - 1] == 0) --used;
  std::string out;
  for (size_t start = 0; start < used; start += LevelData::maxCols) {
    size_t row = start / LevelData::maxCols;
    // The indent only shows the offset; ReadBoardText skips it.
    if (row % 2 == 1) out += ' ';
    for (size_t col = 0; col < size_t(LevelData::maxCols); ++col) {
      if (col) out += ' ';
      out += start + col < cells.size() ? CellToken(cells[start + col]) : ".";
    }
    out += '\n';
  }
  return out;
}

std::vector<int32_t> ReadBoardText(std::string_view text) {
  std::vector<int32_t> cells;
  size_t row = 0;
  while (!text.empty()) {
    size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    std::vector<std::string_view> tokens;
    size_t i = 0;
    while (i < line.size()) {
      while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r')) ++i;
      size_t start = i;
      while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') ++i;
      if (i > start) tokens.push_back(line.substr(start, i - start));
    }
    // The row number does not advance, so errors count board rows from 0 and not lines of the
    // text.
    if (tokens.empty()) continue;
    if (tokens.size() > size_t(LevelData::maxCols))
      throw BoardTextError("row " + std::to_string(row) + " has " + std::to_string(tokens.size()) +
                           " cells, a row has at most " + std::to_string(LevelData::maxCols));
    // A whole row of zeros is added first, so cells the line leaves out are already empty.
    cells.resize(cells.size() + size_t(LevelData::maxCols), 0);
    for (size_t col = 0; col < tokens.size(); ++col) {
      try {
        cells[row * size_t(LevelData::maxCols) + col] = ReadCellToken(tokens[col]);
      } catch (const BoardTextError& e) {
        throw BoardTextError("row " + std::to_string(row) + ", column " + std::to_string(col) + ", " + e.what());
      }
    }
    ++row;
  }
  return cells;
}

}  // namespace hexpop
