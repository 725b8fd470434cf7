#pragma once
// Splits an expression script into tokens, one token of look-ahead, without
// allocating: tokens are slices of the script.
//
// Identifiers are a letter or "_" followed by any letters, digits or "_";
// numbers are digits with an optional fraction ("12", "0.5"); colours are "#"
// and hexadecimal digits; strings are double-quoted text without escapes.
// Only the space character separates tokens. Two-character symbols: >= <= !=
// == && ||; every other character is a one-character symbol.
//
// A number, colour or string token is the first match of its pattern at or
// after the read index, and the index moves on by the match's length; a
// literal that does not close (an unpaired quote) therefore yields an empty
// token without moving on, which the parser rejects as a missing operator.
#include <cstdint>
#include <optional>
#include <string_view>

#include "binding/token.h"

namespace Kestrav {

class Tokenizer {
 public:
  Tokenizer() = default;
  explicit Tokenizer(std::string_view script) : script_(script) {}

  // Shifts the look-ahead: lastToken <- nextToken, nextToken <- the next token
  // read. Returns the new lastToken (empty at the end of the script).
  const std::optional<Token>& GetToken();

  const std::optional<Token>& lastToken() const { return lastToken_; }
  const std::optional<Token>& nextToken() const { return nextToken_; }
  // The read index: just past the look-ahead token.
  int32_t position() const { return int32_t(position_); }

 private:
  std::optional<Token> GetNextToken();

  std::string_view script_;
  size_t position_ = 0;
  std::optional<Token> lastToken_;
  std::optional<Token> nextToken_;
};

}  // namespace Kestrav
