/*
 * Defines what each script operator computes and gathers name, level and evaluator in one
 * constexpr table. OperatorOf finds a row through an index built from the enumeration values, and
 * FindSymbolOp maps written symbols to operators. Evaluators receive operand nodes, not values,
 * and evaluate them themselves; this lets land, lor and ternary leave operands unevaluated, and
 * lets call and assign inspect a node directly.
 */
#include "binding/operators.h"

#include <array>
#include <cmath>
#include <iterator>

#include "binding/conversions.h"
#include "binding/errors.h"
#include "binding/expression.h"
#include "binding/expression_tree.h"
#include "binding/member_access.h"

namespace Kestrav {

using engine::Value;
using engine::ValueKind;

namespace {

// Operands are evaluated left to right: each helper reads them in sequence.
struct NumberPair {
  float left, right;
};
NumberPair Numbers(const Operands& h) {
  float left = ToNumber(h[0]->Eval());
  float right = ToNumber(h[1]->Eval());
  return {left, right};
}

// The condition of "? :": null is false, numbers are true when not zero, and
// any other value is true (a text included, whatever it says).
bool IsTrueCondition(const Value& v) {
  if (v.IsNull()) return false;
  if (v.Is(ValueKind::Bool)) return v.AsBool();
  if (v.IsNumber()) return v.ToFloat() != 0.f;
  return true;
}

bool AreEqual(const Value& left, const Value& right) {
  // Null is settled first and equals only null, so the conversions below never receive one.
  if (right.IsNull()) return left.IsNull();
  if (left.IsNull()) return false;
  // The left kind decides how the right value is read, so the sides are not interchangeable: "5"
  // == 5 compares texts, while 5 == "5" compares numbers.
  switch (left.kind()) {
    case ValueKind::String:
      return right.Is(ValueKind::String) ? left.AsString() == right.AsString() : left.AsString() == ToText(right);
    case ValueKind::Bool: return left.AsBool() == ToTruth(right);
    case ValueKind::Int:
    case ValueKind::Float: return left.ToFloat() == ToNumber(right);
    default: return left == right;  // the same object; colours by their channels
  }
}

Value Ret(const Operands& h) { return h[0]->Eval(); }

// An argument list read as a value on its own is the list of its values;
// calls read the operands themselves.
Value Array(const Operands& h) {
  engine::List items;
  items.reserve(h.size());
  for (const ExpressionPtr& e : h) items.push_back(e->Eval());
  return Value::NewList(std::move(items));
}

Value Member(const Operands& h) {
  Value source = h[0]->Eval();
  // GetMember requires a source that is not null. The message prints the source expression, since
  // its value would say nothing.
  if (source.IsNull()) throw EvalError("OP member source '" + h[0]->ToString() + "' is null!");
  return GetMember(source, h[1]->Eval());
}

Value Call(const Operands& h) {
  Value callee = h[0]->Eval();
  // Returns before the arguments are evaluated, so an assignment or call written among them does
  // not run either.
  if (!callee.Is(ValueKind::Callable)) return Value();
  // The second operand must be the argument list node. Its operands are read directly, and a node
  // without any makes a call with no arguments.
  const Operands& argumentNodes = h[1]->hss;
  std::vector<Value> arguments;
  arguments.reserve(argumentNodes.size());
  for (const ExpressionPtr& e : argumentNodes) arguments.push_back(e->Eval());
  const engine::Callable& c = callee.AsCallable();
  return Expression::MethodInvoke(c.method, c.target.get(), arguments);
}

Value Neg(const Operands& h) { return Value(-ToNumber(h[0]->Eval())); }
Value Invert(const Operands& h) { return Value(!ToTruth(h[0]->Eval())); }

Value Mul(const Operands& h) {
  auto [a, b] = Numbers(h);
  return Value(a * b);
}
// Operands are read as floats even when both are integers, so 7 / 2 gives 3.5.
Value Div(const Operands& h) {
  auto [a, b] = Numbers(h);
  return Value(a / b);
}
Value Mod(const Operands& h) {
  auto [a, b] = Numbers(h);
  // The result takes the sign of the left operand: -7 % 3 gives -1, not 2.
  return Value(std::fmod(a, b));
}
Value Sub(const Operands& h) {
  auto [a, b] = Numbers(h);
  return Value(a - b);
}

Value Add(const Operands& h) {
  Value left = h[0]->Eval();
  Value right = h[1]->Eval();
  // One text operand is enough to make this a concatenation; only when neither side is text are
  // both converted to numbers.
  if (left.Is(ValueKind::String) || right.Is(ValueKind::String)) {
    std::string text = ToText(left);
    AppendText(text, right);
    return Value(std::move(text));
  }
  return Value(ToNumber(left) + ToNumber(right));
}

Value Gt(const Operands& h) {
  auto [a, b] = Numbers(h);
  return Value(a > b);
}
Value Gte(const Operands& h) {
  auto [a, b] = Numbers(h);
  return Value(a >= b);
}
Value Lt(const Operands& h) {
  auto [a, b] = Numbers(h);
  return Value(a < b);
}
Value Lte(const Operands& h) {
  auto [a, b] = Numbers(h);
  return Value(a <= b);
}

Value Eq(const Operands& h) {
  Value left = h[0]->Eval();
  Value right = h[1]->Eval();
  return Value(AreEqual(left, right));
}
Value Ne(const Operands& h) { return Value(!Eq(h).AsBool()); }

// The C++ operator stops early here and in Lor, so a right operand that is not needed has no
// effects. The result is a truth value, not one of the operands.
Value Land(const Operands& h) { return Value(ToTruth(h[0]->Eval()) && ToTruth(h[1]->Eval())); }
Value Lor(const Operands& h) { return Value(ToTruth(h[0]->Eval()) || ToTruth(h[1]->Eval())); }

// Only the chosen branch is evaluated. The condition goes through IsTrueCondition, not ToTruth, so
// the rules for text differ from those of land and lor.
Value Ternary(const Operands& h) { return IsTrueCondition(h[0]->Eval()) ? h[1]->Eval() : h[2]->Eval(); }

Value Assign(const Operands& h) {
  // The target is examined as a node and never evaluated, and it is checked before the right side
  // runs, so a bad target throws without side effects there.
  const auto* target = dynamic_cast<const PropertyExpression*>(h[0].get());
  if (!target) throw EvalError("OP assign target '" + h[0]->ToString() + "' is not a variable name!");
  Value v = h[1]->Eval();
  target->Assign(v);
  // The assigned value is the result, which lets an assignment serve as an operand of a larger
  // expression.
  return v;
}

// One row per operator, in the order of the enumeration.
constexpr OperatorInfo kOperators[] = {
    {OP::ret, "ret", 0, Ret},
    {OP::array, "array", 0, Array},
    {OP::member, "member", 0, Member},
    {OP::call, "call", 0, Call},
    {OP::neg, "neg", 1, Neg},
    {OP::invert, "invert", 1, Invert},
    {OP::mul, "mul", 2, Mul},
    {OP::div, "div", 2, Div},
    {OP::mod, "mod", 2, Mod},
    {OP::add, "add", 3, Add},
    {OP::sub, "sub", 3, Sub},
    {OP::gt, "gt", 4, Gt},
    {OP::gte, "gte", 4, Gte},
    {OP::lt, "lt", 4, Lt},
    {OP::lte, "lte", 4, Lte},
    {OP::eq, "eq", 4, Eq},
    {OP::ne, "ne", 4, Ne},
    {OP::land, "land", 5, Land},
    {OP::lor, "lor", 5, Lor},
    {OP::ternary, "ternary", 5, Ternary},
    {OP::assign, "assign", 5, Assign},
};

constexpr bool TableInStepWithEnum() {
  for (size_t i = 0; i < std::size(kOperators); ++i) {
    // Integer division groups the values in blocks of eight: 16 to 23 all belong to level 2.
    if (kOperators[i].level != int(kOperators[i].op) / 8) return false;
    // Strictly rising values also rule out duplicate rows.
    if (i > 0 && kOperators[i - 1].op >= kOperators[i].op) return false;
  }
  return true;
}
static_assert(std::size(kOperators) == kOpCount, "one row per OP");
static_assert(TableInStepWithEnum(), "rows in enumeration order, each level the OP value / 8");

// The assign row comes last and the values rise, so this is the largest value and sets the size of
// the index.
constexpr int kMaxOpValue = int(OP::assign);

// The enumeration values have gaps, as each level starts a new block of eight, so a value cannot
// serve as a row number itself. Entries left at -1 mark values without an operator.
constexpr std::array<int8_t, kMaxOpValue + 1> RowIndexByValue() {
  std::array<int8_t, kMaxOpValue + 1> index{};
  for (auto& i : index) i = -1;
  for (size_t i = 0; i < std::size(kOperators); ++i) index[size_t(kOperators[i].op)] = int8_t(i);
  return index;
}
constexpr auto kRowIndex = RowIndexByValue();

struct SymbolOp {
  std::string_view symbol;
  OP op;
};
// The symbol "-" stands for sub here; neg and invert have no entry, so a lookup by symbol never
// yields them.
constexpr SymbolOp kSymbolOps[] = {
    {".", OP::member}, {"*", OP::mul},  {"/", OP::div},   {"%", OP::mod},      {"+", OP::add},     {"-", OP::sub},
    {">", OP::gt},     {">=", OP::gte}, {"<", OP::lt},    {"<=", OP::lte},     {"==", OP::eq},     {"!=", OP::ne},
    {"&&", OP::land},  {"||", OP::lor}, {"?", OP::ternary}, {"=", OP::assign},
};

}  // namespace

// The value must have a row in the table: a -1 entry cast to size_t would index far outside it.
const OperatorInfo& OperatorOf(OP op) { return kOperators[size_t(kRowIndex[size_t(op)])]; }

std::optional<OP> FindSymbolOp(std::string_view symbol) {
  // Whole symbols are compared, so the order of the entries does not matter and ">=" is never
  // taken for ">".
  for (const SymbolOp& s : kSymbolOps)
    if (s.symbol == symbol) return s.op;
  return std::nullopt;
}

}  // namespace Kestrav
