/*
 * Converts between levels and the text list that designers edit. Writing joins the entries between
 * a fixed opening and closing. Reading is a recursive descent over one string view: the rule
 * functions share a single position, move it forward as they consume text, and call each other
 * from list to entry to member to value. The first mistake throws LevelTextError out of the whole
 * read, so a caller gets either the full list or nothing.
 */
#include "levelformat/level_text_list.h"

#include <cstdint>
#include <limits>
#include <optional>
#include <string_view>

#include "levelformat/level_data.h"

namespace hexpop {

// Takes the level by non-const reference because ToJsonString trims trailing empty cells from its
// map, so writing a list can change the levels.
std::string LevelTextEntry(LevelData& level) { return "{" + level.ToJsonString(); }

std::string WriteLevelTextList(std::span<LevelData> levels) {
  std::string out(kLevelTextListOpening);
  for (LevelData& level : levels) out += LevelTextEntry(level);
  out += kLevelTextListClosing;
  return out;
}

namespace {

// One function per rule of the list's grammar; each rule's production is its
// first comment. Errors name the line and column of the character looked at.
class LevelTextReader {
 public:
  explicit LevelTextReader(std::string_view text) : text_(text) {}

  // list := '[' { entry ',' } [ entry ] ']'
  std::vector<LevelJsonData> ReadList() {
    std::vector<LevelJsonData> levels;
    Expect('[', "'[' to open the list of levels");
    // The comma operator skips space before each look, so Peek sees the next real character.
    // Looking for ']' again after an accepted ',' is what permits a trailing comma. At the end of
    // the text Peek gives '\0', so the loop goes on into ReadEntry, which reports the missing '{'.
    while (SkipSpace(), Peek() != ']') {
      levels.push_back(ReadEntry(levels.size() + 1));
      if (!Accept(',')) break;
    }
    Expect(']', "',' or ']' after a level");
    SkipSpace();
    if (!AtEnd()) Fail("text after the closing ']'");
    return levels;
  }

 private:
  // entry := '{' { member ',' } [ member ] '}'
  LevelJsonData ReadEntry(size_t number) {
    Expect('{', "'{' to open level " + std::to_string(number));
    LevelJsonData level;
    // Indexed in the order of kKeys below, and ReadMember must set the matching element. Members
    // may come in any order, and a repeated key replaces the earlier value.
    bool seen[4] = {};
    while (SkipSpace(), Peek() != '}') {
      ReadMember(level, seen);
      if (!Accept(',')) break;
    }
    Expect('}', "',' or '}' after a member of level " + std::to_string(number));
    static constexpr const char* kKeys[] = {"moves", "stars", "pool", "data"};
    // Reported without a place, because the position is already past the closing brace and would
    // point at unrelated text.
    for (int i = 0; i < 4; ++i)
      if (!seen[i]) Fail("level " + std::to_string(number) + " has no \"" + kKeys[i] + "\"", false);
    return level;
  }

  // member := string ':' ( integer | integer-list | string )
  void ReadMember(LevelJsonData& level, bool seen[4]) {
    SkipSpace();
    size_t keyStart = position_;
    std::string key = ReadString();
    Expect(':', "':' after \"" + key + "\"");
    if (key == "moves") {
      level.moves = ReadInteger();
      seen[0] = true;
    } else if (key == "stars") {
      level.stars = ReadIntegerList();
      seen[1] = true;
    } else if (key == "pool") {
      level.pool = ReadIntegerList();
      seen[2] = true;
    } else if (key == "data") {
      SkipSpace();
      level.data = ReadString();
      seen[3] = true;
    } else {
      // Goes back to the key's opening quote, so that the error points at the key and not behind
      // the colon.
      position_ = keyStart;
      Fail("unknown key \"" + key + "\" (expected moves, stars, pool or data)");
    }
  }

  // integer-list := '[' { integer ',' } [ integer ] ']'
  std::vector<int32_t> ReadIntegerList() {
    Expect('[', "'[' to open a list of numbers");
    std::vector<int32_t> values;
    while (SkipSpace(), Peek() != ']') {
      values.push_back(ReadInteger());
      if (!Accept(',')) break;
    }
    Expect(']', "',' or ']' in a list of numbers");
    return values;
  }

  // integer := [ '-' ] digit { digit }, within 32 bits
  int32_t ReadInteger() {
    SkipSpace();
    size_t start = position_;
    bool negative = Peek() == '-';
    if (negative) ++position_;
    if (!IsDigit(Peek())) Fail("a number expected");
    int64_t value = 0;
    while (IsDigit(Peek())) {
      value = value * 10 + (text_[position_++] - '0');
      // The limit is one above the 32-bit maximum, because the sign is applied later and
      // -2147483648 is valid. Testing after every digit also stops a long run of digits before it
      // could overflow the 64-bit value.
      if (value > int64_t(std::numeric_limits<int32_t>::max()) + 1) {
        position_ = start;
        Fail("the number does not fit in 32 bits");
      }
    }
    if (negative) value = -value;
    // Only a positive 2147483648 can still be too large here; the loop let its magnitude through
    // for the negative case.
    if (value > std::numeric_limits<int32_t>::max()) {
      position_ = start;
      Fail("the number does not fit in 32 bits");
    }
    return int32_t(value);
  }

  // string := '"' { character | escape | '\' line-break } '"'
  std::string ReadString() {
    // Skips no space itself, so callers do that first. A raw line break inside the quotes is kept
    // as part of the string.
    if (Peek() != '"') Fail("'\"' to open a string");
    size_t open = position_++;
    std::string out;
    for (;;) {
      if (AtEnd()) {
        // Points at the opening quote, since the end of the text would not show which string was
        // left open.
        position_ = open;
        Fail("the string is not closed");
      }
      char c = text_[position_++];
      if (c == '"') return out;
      if (c != '\\') {
        out += c;
        continue;
      }
      ReadEscape(out);
    }
  }

  // escape := '\' ( '"' | '\' | '/' | 'b' | 'f' | 'n' | 'r' | 't' | 'u' hex4 | line-break )
  void ReadEscape(std::string& out) {
    // The two strings run in parallel: 'n' is at index 5 of the first, and index 5 of the second
    // is the line feed.
    static constexpr std::string_view kEscapes = "\"\\/bfnrt", kMeanings = "\"\\/\b\f\n\r\t";
    if (AtEnd()) Fail("an escape after '\\' expected");
    char c = text_[position_++];
    if (size_t i = kEscapes.find(c); i != std::string_view::npos) {
      out += kMeanings[i];
    } else if (c == 'u') {
      ReadUnicodeEscape(out);
    } else if (c == '\r' || c == '\n') {
      // A line continuation: the line break is no part of the string.
      if (c == '\r' && Peek() == '\n') ++position_;
    } else {
      // Steps back so that the error shows the unknown character itself.
      --position_;
      Fail("an unknown escape after '\\'");
    }
  }

  // Appends the code as UTF-8, in one to three bytes, since four hexadecimal digits reach at most
  // FFFF. For 00E9 the top bits give 0xC0 | 3 = C3 and the low six give 0x80 | 0x29 = A9; 20AC
  // becomes E2 82 AC.
  void ReadUnicodeEscape(std::string& out) {
    uint32_t code = 0;
    for (int i = 0; i < 4; ++i) {
      char c = Peek();
      int digit = IsDigit(c) ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : c >= 'A' && c <= 'F' ? c - 'A' + 10 : -1;
      if (digit < 0) Fail("four hexadecimal digits expected after \\u");
      code = code * 16 + uint32_t(digit);
      ++position_;
    }
    if (code < 0x80) {
      out += char(code);
    } else if (code < 0x800) {
      out += char(0xC0 | (code >> 6));
      out += char(0x80 | (code & 0x3F));
    } else {
      out += char(0xE0 | (code >> 12));
      out += char(0x80 | ((code >> 6) & 0x3F));
      out += char(0x80 | (code & 0x3F));
    }
  }

  static bool IsDigit(char c) { return c >= '0' && c <= '9'; }
  bool AtEnd() const { return position_ >= text_.size(); }
  // The '\0' at the end matches no character of the grammar, so the digit loops and Accept need no
  // bounds check of their own.
  char Peek() const { return AtEnd() ? '\0' : text_[position_]; }

  void SkipSpace() {
    while (!AtEnd() && (Peek() == ' ' || Peek() == '\t' || Peek() == '\r' || Peek() == '\n')) ++position_;
  }
  // On a mismatch the space stays skipped, so a following Fail names the character that was found
  // instead.
  bool Accept(char c) {
    SkipSpace();
    if (Peek() != c) return false;
    ++position_;
    return true;
  }
  void Expect(char c, const std::string& what) {
    if (!Accept(c)) Fail(what + " expected");
  }

  // The one place errors are made: where (line and column of the current
  // character, or no place), what, and what was found there.
  [[noreturn]] void Fail(const std::string& what, bool withPlace = true) const {
    if (!withPlace) throw LevelTextError(what);
    // Counted from the start of the text only when an error occurs. Both numbers begin at 1, and
    // columns count bytes, so a two-byte UTF-8 character advances the column by two.
    size_t line = 1, column = 1;
    for (size_t i = 0; i < position_ && i < text_.size(); ++i) {
      if (text_[i] == '\n') {
        ++line;
        column = 1;
      } else {
        ++column;
      }
    }
    throw LevelTextError("line " + std::to_string(line) + ", column " + std::to_string(column) + ": " + what +
                         ", found " + Found());
  }

  // The character looked at, printable on one line.
  std::string Found() const {
    if (AtEnd()) return "the end of the text";
    // Where char is signed, bytes from 0x80 up would be negative and pass for control characters
    // in the test below.
    unsigned char c = static_cast<unsigned char>(text_[position_]);
    if (c == '\n') return "a line break";
    if (c == '\r') return "a carriage return";
    if (c < 0x20 || c == 0x7F) return "character " + std::to_string(c);
    return "'" + std::string(1, char(c)) + "'";
  }

  // Only a view: the text must outlive the reader, while the levels returned own their strings.
  std::string_view text_;
  size_t position_ = 0;
};

}  // namespace

std::vector<LevelJsonData> ReadLevelTextList(std::string_view text) { return LevelTextReader(text).ReadList(); }

}  // namespace hexpop
