#pragma once
// One token of an expression script. `name` is a slice of the script being
// read (for a string literal, the text between the quotes), valid while the
// script is.
#include <cstdint>
#include <string_view>

namespace Kestrav {

enum class TokenType : int32_t { Identifier = 0, Number = 1, String = 2, Color = 3, symbol = 4 };

struct Token {
  TokenType type;
  std::string_view name;

  bool IsSymbol(std::string_view text) const { return type == TokenType::symbol && name == text; }
};

}  // namespace Kestrav
