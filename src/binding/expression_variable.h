#pragma once
// A named value that an expression reads and assigns. The owner of an
// expression connects each name of the script to one of these; view models
// supply theirs (MvvmVariable), the eval command a plain holder.
#include "engine/core/value.h"

namespace Kestrav {

class ExpressionVariable {
 public:
  virtual ~ExpressionVariable() = default;
  virtual const engine::Value& GetValue() const = 0;
  virtual void SetValue(engine::Value value) = 0;
};

}  // namespace Kestrav
