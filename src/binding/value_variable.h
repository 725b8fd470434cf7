#pragma once
// The plainest variable: it holds a value and takes every assignment. For
// evaluating an expression outside any view model (the eval command, tools).
#include "binding/expression_variable.h"

namespace Kestrav {

class ValueVariable final : public ExpressionVariable {
 public:
  ValueVariable() = default;
  explicit ValueVariable(engine::Value v) : value_(std::move(v)) {}
  const engine::Value& GetValue() const override { return value_; }
  void SetValue(engine::Value v) override { value_ = std::move(v); }

 private:
  engine::Value value_;
};

}  // namespace Kestrav
