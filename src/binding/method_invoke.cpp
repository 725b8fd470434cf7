/*
 * Calls a reflected method with values from a script, fitting them to its parameter list: a given
 * value is converted to the parameter's type and a missing one takes the default. All arguments
 * are ready before the method runs, so a failure on a later parameter returns null without having
 * called it.
 */
#include <string>
#include <vector>

#include "binding/conversions.h"
#include "binding/expression.h"
#include "engine/core/log.h"

namespace Kestrav {

using engine::Value;

Value Expression::MethodInvoke(const engine::MethodInfo* method, engine::Object* obj,
                               std::span<const Value> parameters) {
  if (!method) return Value();
  if (!method->isStatic && !obj) {
    engine::Log::Error("MethodInvoke error: '" + method->name + "' has no live object to run on");
    return Value();
  }
  std::vector<Value> arguments;
  arguments.reserve(method->params.size());
  // The loop follows the parameters, not the values, so surplus values are ignored: three values
  // for two parameters pass the first two.
  for (size_t i = 0; i < method->params.size(); ++i) {
    const engine::ParamInfo& p = method->params[i];
    if (i >= parameters.size()) {
      if (!p.defaultValue) {
        engine::Log::Error("MethodInvoke error: '" + method->name + "' got no argument for parameter" +
                           std::to_string(i) + " '" + p.name + "', which has no default");
        return Value();
      }
      arguments.push_back(*p.defaultValue);
      continue;
    }
    std::optional<Value> converted = ConvertTo(parameters[i], p.type);
    if (!converted) {
      engine::Log::Error("MethodInvoke error: '" + method->name + "' Counld not convert parameter" +
                         std::to_string(i) + " '" + ToText(parameters[i]) + "' to Type '" +
                         (p.type ? p.type->name : std::string("Object")) + "'");
      return Value();
    }
    arguments.push_back(std::move(*converted));
  }
  return method->Invoke(obj, arguments);
}

}  // namespace Kestrav
