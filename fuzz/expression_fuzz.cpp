// The binding language's parser and evaluator on arbitrary text. Every name is
// connected to a variable whose value the name chooses (a number, a text, a
// list, a dictionary, null), so member access, calls and comparisons see
// every kind. Parse and evaluation errors are the expected outcome; anything
// else (a crash, a sanitizer report, a hang) is a finding.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>

#include "binding/conversions.h"
#include "binding/expression.h"
#include "binding/value_variable.h"
#include "engine/core/log.h"

namespace {

engine::Value SampleValue(std::string_view name) {
  using engine::Value;
  switch (name.size() % 6) {
    case 0: return Value(int32_t(name.size()));
    case 1: return Value(2.5f);
    case 2: return Value(std::string(name));
    case 3: return Value::NewList({Value(1), Value("a"), Value()});
    case 4: return Value::NewDict({{"a", Value(1)}, {"b", Value::NewList({Value(2)})}});
    default: return Value();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool quiet = (engine::Log::SetStderrLevel(engine::LogLevel::Exception), true);
  (void)quiet;
  std::string_view script(reinterpret_cast<const char*>(data), size);
  try {
    Kestrav::Expression expression(script);
    for (const std::string& name : expression.variableList())
      expression.ConnectVariable(name, std::make_shared<Kestrav::ValueVariable>(SampleValue(name)));
    if (const Kestrav::BaseExpression* root = expression.rootExpression()) (void)root->ToString();
    (void)Kestrav::ToText(expression.Eval());
  } catch (const Kestrav::ParseError&) {
  } catch (const Kestrav::EvalError&) {
  }
  return 0;
}
