#include "binding/tokenizer.h"

namespace Kestrav {
namespace {

bool IsLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsWordChar(char c) { return IsLetter(c) || IsDigit(c) || c == '_'; }
bool IsHexDigit(char c) { return IsDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }
bool IsQuote(char c) { return c == '"' || c == '\''; }

// A match of one token pattern: its length, and the part that becomes the
// token text.
struct Match {
  size_t length = 0;
  std::string_view text;
};

size_t RunOf(std::string_view s, size_t at, bool (*pred)(char)) {
  size_t end = at;
  while (end < s.size() && pred(s[end])) ++end;
  return end - at;
}

// [A-Za-z_]\w* at `at`, which holds a letter or "_".
Match MatchIdentifier(std::string_view s, size_t at) {
  size_t length = 1 + RunOf(s, at + 1, IsWordChar);
  return {length, s.substr(at, length)};
}

// \d*\.?\d+ at `at`, which holds a digit: the digits, and a fraction only
// when a digit follows the point ("12." is the number 12 and the symbol ".").
Match MatchNumber(std::string_view s, size_t at) {
  size_t length = RunOf(s, at, IsDigit);
  if (at + length + 1 < s.size() && s[at + length] == '.' && IsDigit(s[at + length + 1]))
    length += 1 + RunOf(s, at + length + 1, IsDigit);
  return {length, s.substr(at, length)};
}

// The first #[0-9a-fA-F]+ at or after `from`; an empty match if there is none.
Match FindColor(std::string_view s, size_t from) {
  for (size_t at = from; at + 1 < s.size(); ++at)
    if (s[at] == '#' && IsHexDigit(s[at + 1])) {
      size_t length = 1 + RunOf(s, at + 1, IsHexDigit);
      return {length, s.substr(at, length)};
    }
  return {};
}

// The first (['"])([^'"]*)\1 at or after `from`: a quote whose next quote
// character is the same one. The text is the part between the quotes.
Match FindString(std::string_view s, size_t from) {
  for (size_t at = from; at < s.size(); ++at) {
    if (!IsQuote(s[at])) continue;
    size_t close = at + 1;
    while (close < s.size() && !IsQuote(s[close])) ++close;
    if (close < s.size() && s[close] == s[at]) return {close + 1 - at, s.substr(at + 1, close - at - 1)};
  }
  return {};
}

bool IsTwoCharSymbol(char a, char b) {
  switch (a) {
    case '>':
    case '<':
    case '!':
    case '=': return b == '=';
    case '&': return b == '&';
    case '|': return b == '|';
    default: return false;
  }
}

}  // namespace

const std::optional<Token>& Tokenizer::GetToken() {
  lastToken_ = nextToken_;
  nextToken_ = GetNextToken();
  return lastToken_;
}

std::optional<Token> Tokenizer::GetNextToken() {
  while (position_ < script_.size() && script_[position_] == ' ') ++position_;
  if (position_ >= script_.size()) return std::nullopt;
  const char c = script_[position_];
  TokenType type = TokenType::symbol;
  Match m;
  switch (c) {
    case '#':
      type = TokenType::Color;
      m = FindColor(script_, position_);
      break;
    case '"':
      type = TokenType::String;
      m = FindString(script_, position_);
      break;
    default:
      if (IsLetter(c) || c == '_') {
        type = TokenType::Identifier;
        m = MatchIdentifier(script_, position_);
      } else if (IsDigit(c)) {
        type = TokenType::Number;
        m = MatchNumber(script_, position_);
      } else {
        size_t length = position_ + 1 < script_.size() && IsTwoCharSymbol(c, script_[position_ + 1]) ? 2 : 1;
        m = {length, script_.substr(position_, length)};
      }
  }
  // A match found further on still moves the index by its length only.
  position_ += m.length;
  return Token{type, m.text};
}

}  // namespace Kestrav
