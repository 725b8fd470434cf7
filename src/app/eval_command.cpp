/*
 * Evaluates one expression from the command line. ReadArguments keeps each variable as raw JSON
 * text; RunEval parses those texts, turns them into engine values through FromJson and wraps each
 * in a ValueVariable. Only then is the expression parsed, connected to its variables and
 * evaluated, so a bad variable is reported before any error in the script.
 */
#include "app/eval_command.h"

#include <cstdint>
#include <iostream>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "binding/conversions.h"
#include "binding/expression.h"
#include "binding/value_variable.h"

namespace hexpop {
namespace {

using engine::Value;

// The deepest a --var value may nest arrays and objects: converting and
// printing a value recurse once per level.
constexpr int kMaxJsonDepth = 256;

struct EvalArguments {
  std::map<std::string, std::string> variables;  // name -> JSON text
  bool printType = false;
  std::string script;
};

// Any word that is not --type or --var is taken as the script, so one that starts with a minus
// sign needs no escape. A second such word is bad usage.
std::optional<EvalArguments> ReadArguments(std::span<char* const> args) {
  EvalArguments out;
  bool haveScript = false;
  for (size_t i = 0; i < args.size(); ++i) {
    std::string_view arg = args[i];
    if (arg == "--type") {
      out.printType = true;
    } else if (arg == "--var" || arg.starts_with("--var=")) {
      std::string_view assignment = arg == "--var" ? (++i < args.size() ? args[i] : "") : arg.substr(6);
      size_t equals = assignment.find('=');
      // The name ends at the first equals sign, so a value may hold more of them: a=b=c gives the
      // name a and the text b=c. An empty name is refused here; an empty value passes and fails
      // later as JSON.
      if (equals == 0 || equals == std::string_view::npos) return std::nullopt;
      out.variables[std::string(assignment.substr(0, equals))] = std::string(assignment.substr(equals + 1));
    } else if (!haveScript) {
      out.script = arg;
      haveScript = true;
    } else {
      return std::nullopt;
    }
  }
  if (!haveScript) return std::nullopt;
  return out;
}

// JSON integers that fit 32 bits are ints; every other number is a float.
Value FromJson(const nlohmann::json& j) {
  // The JSON parser stores 5 as unsigned and -5 as integer, hence two cases with their own range
  // checks. 3000000000 is above INT32_MAX and becomes a double. The recursion has no limit of its
  // own and relies on the depth check in RunEval.
  switch (j.type()) {
    case nlohmann::json::value_t::null: return Value();
    case nlohmann::json::value_t::boolean: return Value(j.get<bool>());
    case nlohmann::json::value_t::number_integer: {
      int64_t v = j.get<int64_t>();
      return v >= INT32_MIN && v <= INT32_MAX ? Value(int32_t(v)) : Value(double(v));
    }
    case nlohmann::json::value_t::number_unsigned: {
      uint64_t v = j.get<uint64_t>();
      return v <= uint64_t(INT32_MAX) ? Value(int32_t(v)) : Value(double(v));
    }
    case nlohmann::json::value_t::number_float: return Value(j.get<double>());
    case nlohmann::json::value_t::string: return Value(j.get<std::string>());
    case nlohmann::json::value_t::array: {
      engine::List items;
      for (const auto& item : j) items.push_back(FromJson(item));
      return Value::NewList(std::move(items));
    }
    case nlohmann::json::value_t::object: {
      engine::Dict items;
      for (const auto& [key, item] : j.items()) items[key] = FromJson(item);
      return Value::NewDict(std::move(items));
    }
    default: return Value();
  }
}

}  // namespace

int RunEval(std::span<char* const> args) {
  std::optional<EvalArguments> parsed = ReadArguments(args);
  if (!parsed) {
    std::cerr << kEvalUsage;
    return 2;
  }
  std::map<std::string, std::shared_ptr<Kestrav::ValueVariable>> variables;
  for (const auto& [name, json] : parsed->variables) {
    bool tooDeep = false;
    // The callback drops values past the depth limit while parsing, so the deep part is never
    // built. The last argument turns parse errors into a discarded value instead of an exception.
    nlohmann::json j = nlohmann::json::parse(
        json,
        [&tooDeep](int depth, nlohmann::json::parse_event_t, nlohmann::json&) {
          if (depth > kMaxJsonDepth) tooDeep = true;
          return !tooDeep;
        },
        false);
    // Tested before is_discarded, since a value dropped for its depth could otherwise be reported
    // as not being JSON.
    if (tooDeep) {
      std::cerr << "--var " << name << ": the value nests deeper than " << kMaxJsonDepth << " levels\n";
      return 1;
    }
    if (j.is_discarded()) {
      std::cerr << "--var " << name << ": '" << json << "' is not JSON\n";
      return 1;
    }
    variables[name] = std::make_shared<Kestrav::ValueVariable>(FromJson(j));
  }
  try {
    Kestrav::Expression expression(parsed->script);
    for (const std::string& name : expression.variableList()) {
      // A name the script uses but the command line did not give gets a default ValueVariable.
      // Given variables that the script does not use are ignored without a message.
      auto& variable = variables[name];
      if (!variable) variable = std::make_shared<Kestrav::ValueVariable>();
      expression.ConnectVariable(name, variable);
    }
    Value result = expression.Eval();
    std::cout << Kestrav::ToText(result) << '\n';
    if (parsed->printType) std::cout << engine::ValueKindName(result.kind()) << '\n';
  } catch (const std::exception& e) {
    std::cerr << e.what() << '\n';
    return 1;
  }
  return 0;
}

}  // namespace hexpop
