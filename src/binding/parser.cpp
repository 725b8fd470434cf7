// The expression grammar. Each function reads one rule; the production is its
// first comment. Operator levels are not in the grammar: every binary operator
// takes one primary as its right operand and InsertOp places it by level.
#include <cfloat>
#include <charconv>

#include "binding/expression.h"
#include "binding/html_color.h"

namespace Kestrav {

using engine::Value;

// Counts recursion for as long as it lives: ParserToken and ParserExpression each hold one, so
// "(1)" reaches level 4, two for the outer pair and two for the pair inside the parentheses. The
// check throws before the increment, so a refused level leaves the count unchanged, and unwinding
// restores the rest.
class Expression::Nesting {
 public:
  explicit Nesting(Expression& e) : e_(e) {
    if (e_.nesting_ >= kMaxDepth) e_.Fail("Nested deeper than " + std::to_string(kMaxDepth) + " levels");
    ++e_.nesting_;
  }
  ~Nesting() { --e_.nesting_; }
  Nesting(const Nesting&) = delete;
  Nesting& operator=(const Nesting&) = delete;

 private:
  Expression& e_;
};

// Bounds the finished tree, which Nesting cannot do: a chain such as a+b+c is read by the loop in
// ParserExpression without deeper recursion, yet each operator puts the earlier ones beneath it.
ExpressionPtr Expression::WithinDepth(ExpressionPtr node) const {
  if (node->depth() > kMaxDepth) Fail("Nested deeper than " + std::to_string(kMaxDepth) + " levels");
  return node;
}

// An empty script leaves the current root in place. The tokenizer must be built on script_, not on
// the argument, because tokens are slices of the text it was given.
void Expression::Parser(std::string_view script) {
  if (script.empty()) return;
  nesting_ = 0;
  script_ = std::string(script);
  tokenizer_ = Tokenizer(script_);
  tokenizer_.GetToken();  // fills the look-ahead
  rootExpression_ = ParserExpression({});
}

ExpressionPtr Expression::ParserToken() {
  // primary := Identifier | String | Number | Color
  //          | "(" expression(")") | "-" primary | "!" primary
  Nesting nesting(*this);
  // Must be read before GetToken replaces lastToken. After "." a word is a plain key, so in a.null
  // it is the text "null" and not the null value.
  const bool isMemberName = tokenizer_.lastToken() && tokenizer_.lastToken()->IsSymbol(".");
  const std::optional<Token> token = tokenizer_.GetToken();
  if (!token) Fail("No token found");
  switch (token->type) {
    case TokenType::Identifier:
      if (isMemberName) return std::make_shared<ConstExpression>(Value(token->name));
      if (token->name == "null") return std::make_shared<ConstExpression>(Value());
      return PropertyFor(token->name);
    case TokenType::String: return std::make_shared<ConstExpression>(Value(token->name));
    case TokenType::Number: {
      double number = 0;
      auto [end, error] = std::from_chars(token->name.data(), token->name.data() + token->name.size(), number);
      // A double holds 1 followed by 39 zeros but a float does not, so the range is tested before
      // the narrowing cast. Number tokens have no sign, so the upper bound is enough.
      if (error != std::errc() || number > FLT_MAX)
        Fail("Number '" + std::string(token->name) + "' is beyond the float range");
      return std::make_shared<ConstExpression>(Value(float(number)));
    }
    case TokenType::Color: return std::make_shared<ConstExpression>(Value(ParseHtmlColor(token->name)));
    case TokenType::symbol:
      if (token->name == "(") return WithinDepth(std::make_shared<OperationExpression>(OP::ret, Operands{ParserExpression(")")}));
      if (token->name == "-") return WithinDepth(std::make_shared<OperationExpression>(OP::neg, Operands{ParserToken()}));
      if (token->name == "!") return WithinDepth(std::make_shared<OperationExpression>(OP::invert, Operands{ParserToken()}));
      break;
  }
  Fail("Invalid symbol '" + std::string(token->name) + "' found");
}

// Each character of end is a closing symbol, and an empty end marks the top level. The closing
// symbol is left in lastToken, where ParserArray looks at it. In a+b*c the root is first add(a,b);
// then mul, level 2 against 3, takes b and gives add(a,mul(b,c)).
ExpressionPtr Expression::ParserExpression(std::string_view end) {
  // expression(end) := primary { "[" expression("]") | "(" arguments(")")
  //                            | "?" expression(":") primary | binary-op primary } [end]
  Nesting nesting(*this);
  ExpressionPtr root = ParserToken();
  for (;;) {
    const std::optional<Token> token = tokenizer_.GetToken();
    if (!token) {
      if (end.empty()) return root;
      Fail("Expected '" + std::string(end) + "' but empty");
    }
    if (token->type != TokenType::symbol) Fail("No Operator found");
    const std::string_view symbol = token->name;
    if (symbol == "[") {
      // The key is read as an expression after "[", so in a[b] the b is looked up as a property,
      // while in a.b it is a constant.
      auto key = std::make_shared<OperationExpression>(OP::ret, Operands{ParserExpression("]")});
      root = WithinDepth(BaseExpression::InsertOp(root, OP::member, {key}));
    } else if (symbol == "(") {
      root = WithinDepth(BaseExpression::InsertOp(root, OP::call, {ParserArray(")")}));
    } else if (symbol == "?") {
      auto middle = std::make_shared<OperationExpression>(OP::ret, Operands{ParserExpression(":")});
      ExpressionPtr last = ParserToken();
      root = WithinDepth(BaseExpression::InsertOp(root, OP::ternary, {middle, last}));
    } else if (symbol == "=") {
      root = WithinDepth(BaseExpression::InsertOp(root, OP::assign, {ParserToken()}));
      // Assign has the loosest level (43 / 8 = 5), so the new node is the root and its front
      // operand is the whole left side. In a.b=c that side is a member operation, the cast gives
      // null and nothing is marked.
      if (auto* target = dynamic_cast<PropertyExpression*>(root->hss.front().get())) target->isAssign = true;
    } else if (std::optional<OP> op = FindSymbolOp(symbol)) {
      root = WithinDepth(BaseExpression::InsertOp(root, *op, {ParserToken()}));
    } else if (end.empty() || end.find(symbol) != std::string_view::npos) {
      // The closing symbol (consumed); at the top level any unknown symbol
      // ends the expression and the rest of the script is not read.
      return root;
    } else {
      Fail("Expected '" + std::string(end) + "' but '" + std::string(symbol) + "' found");
    }
  }
}

ExpressionPtr Expression::ParserArray(std::string_view end) {
  // arguments(end) := end | expression("," end) { expression("," end) }, the last one closed by end
  auto array = std::make_shared<OperationExpression>(OP::array, Operands{});
  if (tokenizer_.nextToken() && tokenizer_.nextToken()->IsSymbol(end)) {
    tokenizer_.GetToken();
    return array;
  }
  const std::string closing = "," + std::string(end);
  // For f(a,b) the first pass stops at "," and the second at ")", which ends the loop. lastToken
  // is set here because a non-empty end returns only on a closing symbol; running out of script
  // throws.
  do {
    array->hss.push_back(ParserExpression(closing));
  } while (!tokenizer_.lastToken()->IsSymbol(end));
  return array;
}

// Does not return, and callers dereference their token relying on that. The position is past the
// look-ahead: "a b c" fails on b but reports 5.
void Expression::Fail(std::string_view message) const {
  throw ParseError(std::string(message) + " [" + std::to_string(tokenizer_.position()) + "]@'" + script_ + "'");
}

}  // namespace Kestrav
