#pragma once
// An expression of the binding language, as designers write it into markup:
//   "Level " + lastLevel        items[id].count > 0 ? "ready" : ""
//   total = flag ? 1 : 2        OnBtnBuy(item, 1)
// Values are dynamically typed engine values. There are no declarations and
// no statements other than assignment; names are variables that the owner
// connects after parsing (see variableList).
//
// Use: construct, Parser(script), connect a variable to every name of
// variableList, then Eval as often as needed. Parse errors and evaluation
// errors are thrown (ParseError, EvalError); the owner logs them. A method
// call whose arguments do not convert is logged here and yields null.
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "binding/errors.h"
#include "binding/expression_tree.h"
#include "binding/expression_variable.h"
#include "binding/tokenizer.h"
#include "engine/core/reflection.h"
#include "engine/core/value.h"

namespace Kestrav {

class Expression {
 public:
  // The deepest a script may nest: parentheses, brackets, calls, "?:",
  // chained unary operators and the operator tree itself (a chain of 300
  // "+" is 300 levels deep). A deeper script is a ParseError.
  static constexpr int kMaxDepth = 256;

  Expression() = default;
  explicit Expression(std::string_view script) { Parser(script); }

  // Parses `script` into a new tree. An empty script changes nothing. On a
  // parse error the previous tree stays (none for a new expression). Names
  // seen by earlier parses stay known, with their variables.
  void Parser(std::string_view script);
  bool isVaild() const { return rootExpression_ != nullptr; }
  // The value of the tree; null when there is none.
  engine::Value Eval() const { return rootExpression_ ? rootExpression_->Eval() : engine::Value(); }

  // Every distinct name of the script, in order of first appearance.
  std::vector<std::string> variableList() const;
  // The names that are the target of "=" somewhere in the script.
  std::vector<std::string> assignVariableNames() const;
  bool IsAssigned(std::string_view name) const;

  // The variable map: which variable each name reads and assigns.
  // Connecting a name the script does not contain does nothing.
  void ConnectVariable(std::string_view name, std::shared_ptr<ExpressionVariable> variable);
  // Disconnects one name (false when it was not connected), or all.
  bool DisconnectVariable(std::string_view name);
  void DisconnectAll();
  ExpressionVariable* ConnectedVariable(std::string_view name) const;
  // Each connected (name, variable), in order of first appearance.
  template <class F>
  void ForEachConnected(F&& f) const {
    for (const auto& p : propertyExpressions_)
      if (p->variable) f(p->key, *p->variable);
  }

  // The value of the variable connected to `key`; null when none is.
  engine::Value GetVariable(std::string_view key) const;
  // Sets the value of the variable connected to `key`; nothing when none is.
  void SetVariable(std::string_view key, engine::Value value);

  const std::string& script() const { return script_; }
  void SetScript(std::string script) { script_ = std::move(script); }
  const BaseExpression* rootExpression() const { return rootExpression_.get(); }

  // Calls `method` on `obj` (null for a static method) with the arguments
  // converted to the parameter types; missing ones take their declared
  // defaults and surplus ones are ignored. A failed conversion is logged and
  // gives null without calling.
  static engine::Value MethodInvoke(const engine::MethodInfo* method, engine::Object* obj,
                                    std::span<const engine::Value> parameters);

 private:
  // The grammar, one function per rule (parser.cpp). `end` is the text that
  // closes a sub-expression; empty at the top level.
  ExpressionPtr ParserToken();
  ExpressionPtr ParserExpression(std::string_view end);
  ExpressionPtr ParserArray(std::string_view end);
  // Every parse error goes through here: the message, then where the
  // tokenizer stood and the whole script.
  [[noreturn]] void Fail(std::string_view message) const;
  // One level of the grammar's recursion, failed beyond kMaxDepth.
  class Nesting;
  // Fails when the tree below `node` is deeper than kMaxDepth.
  ExpressionPtr WithinDepth(ExpressionPtr node) const;
  std::shared_ptr<PropertyExpression> PropertyFor(std::string_view name);
  PropertyExpression* FindProperty(std::string_view name) const;

  std::string script_;
  Tokenizer tokenizer_;
  ExpressionPtr rootExpression_;
  int nesting_ = 0;
  std::vector<std::shared_ptr<PropertyExpression>> propertyExpressions_;
};

}  // namespace Kestrav
