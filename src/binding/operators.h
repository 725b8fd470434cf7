#pragma once
// The operators of the expression language. An operator's value divided by 8
// is its binding level; a lower level binds tighter. Every level associates
// left to right.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/core/value.h"

namespace Kestrav {

class BaseExpression;
using ExpressionPtr = std::shared_ptr<BaseExpression>;
using Operands = std::vector<ExpressionPtr>;

enum class OP : int32_t {
  ret = 0,     // ( ... ) grouping; also wraps [ ... ] keys and the middle of ? :
  array = 1,   // the argument list of a call
  member = 2,  // .name and [expr]
  call = 3,    // (args) after an operand
  neg = 8,     // prefix -
  invert = 9,  // prefix !
  mul = 16,
  div = 17,
  mod = 18,
  add = 24,
  sub = 25,
  gt = 32,
  gte = 33,
  lt = 34,
  lte = 35,
  eq = 36,
  ne = 37,
  land = 40,
  lor = 41,
  ternary = 42,
  assign = 43,
};
inline constexpr size_t kOpCount = 21;

// Evaluates an operator's operands (left to right, each at most once) into
// its result.
using Evaluator = engine::Value (*)(const Operands& hss);

struct OperatorInfo {
  OP op;
  std::string_view name;  // as the tree prints it: "member(a,b)"
  int level;
  Evaluator eval;
};

const OperatorInfo& OperatorOf(OP op);
inline int OpLevel(OP op) { return OperatorOf(op).level; }

// The operator a binary symbol stands for ("." "*" "+" "==" "&&" "?" "=" ...).
std::optional<OP> FindSymbolOp(std::string_view symbol);

}  // namespace Kestrav
