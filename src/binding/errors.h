#pragma once
// The two kinds of failure an expression throws to its owner: a script that
// does not parse, and a value that cannot be used the way the script says.
// Owners log them and go on with the next binding.
#include <stdexcept>

namespace Kestrav {

class ParseError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class EvalError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace Kestrav
