#pragma once
// The tree an expression script parses into. Operation nodes hold their
// operands in `hss`; leaves are constants and variable names. Every
// occurrence of one name in a script is the same PropertyExpression node, so
// the tree is shared, not copied, and a name is connected to its variable once.
#include <memory>
#include <string>

#include "binding/expression_variable.h"
#include "binding/operators.h"
#include "engine/core/value.h"

namespace Kestrav {

class BaseExpression {
 public:
  virtual ~BaseExpression() = default;
  virtual std::string ToString() const = 0;
  virtual engine::Value Eval() const = 0;

  // Binds `op` with its right-hand operands `hhs` into the tree below `root`:
  // walks down the chain of last operands past every node that binds more
  // loosely than `op`, and puts the first node that binds as tightly or
  // tighter under the new operator. Returns the (possibly new) root.
  static ExpressionPtr InsertOp(ExpressionPtr root, OP op, Operands hhs);

  int level() const { return OpLevel(op); }
  // The height of the tree below and including this node (1 for a leaf):
  // the parser keeps it under Expression::kMaxDepth, so evaluating, printing
  // and freeing a tree never recurse deeper than that.
  int depth() const { return depth_; }

  OP op = OP::ret;
  Operands hss;

 protected:
  // Recomputes depth() from the operands' depths.
  void UpdateDepth();

 private:
  int depth_ = 1;
};

class OperationExpression final : public BaseExpression {
 public:
  OperationExpression(OP op, Operands operands);
  std::string ToString() const override;
  engine::Value Eval() const override { return eval_(hss); }

 private:
  Evaluator eval_;
};

class ConstExpression final : public BaseExpression {
 public:
  explicit ConstExpression(engine::Value v) : value(std::move(v)) {}
  std::string ToString() const override;
  engine::Value Eval() const override { return value; }

  engine::Value value;
};

// A variable name. Reads as null, and ignores assignments, until its owner
// connects it to a variable.
class PropertyExpression final : public BaseExpression {
 public:
  explicit PropertyExpression(std::string name) : key(std::move(name)) {}
  std::string ToString() const override { return key; }
  engine::Value Eval() const override { return variable ? variable->GetValue() : engine::Value(); }
  void Assign(engine::Value v) const {
    if (variable) variable->SetValue(std::move(v));
  }

  std::string key;
  bool isAssign = false;  // the name is the target of "="
  std::shared_ptr<ExpressionVariable> variable;
};

}  // namespace Kestrav
