#pragma once
// The scripted driver: runs a session on the simulated clock from a text
// script, one command a line (the format: docs/script_driver.md). Every
// end-to-end test of the game is written in it.
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/value.h"

namespace engine {
class FrameLoop;
class LogCapture;
class PresentationBackend;
}  // namespace engine

namespace hexpop {

// Evaluates an expectation's left side that is not a plain registered field
// (the binding package plugs its expression language in here). Returns the
// value, or nullopt with `error` set.
using ExpressionEvaluator = std::function<std::optional<engine::Value>(const std::string& expression, std::string& error)>;
void SetExpressionEvaluator(ExpressionEvaluator evaluator);

struct ScriptResult {
  bool passed = false;
  std::string message;  // "demo.txt:12: expected ... found ..." on failure
};

// Runs `script` against a started loop whose backend is `backend`. Lines run
// in order; the first failing line ends the run.
ScriptResult RunScript(engine::FrameLoop& loop, engine::PresentationBackend& backend, std::string_view script,
                       std::string_view scriptName);
// The same with `log-contains` reading `log`, a capture the caller started
// earlier (the session starts it before the first scene loads).
ScriptResult RunScript(engine::FrameLoop& loop, engine::PresentationBackend& backend, std::string_view script,
                       std::string_view scriptName, const engine::LogCapture& log);

struct ScriptSessionOptions {
  std::string scriptPath;
  int width = 540, height = 960;
  bool headless = true;
  std::string scene = "demo";  // the scene loaded before the first line
};

// The whole session of `hexpop --script FILE`: a loop on the simulated clock
// with a window or offscreen display, the scene, then the script. Returns
// the exit code: 0 passed, 1 a line failed or the session was stopped before
// the script ended (a stop signal, a closed window), 2 the script could not be read.
int RunScriptSession(const ScriptSessionOptions& options);

// "540x960" to a width and height; nullopt for anything else.
std::optional<std::pair<int, int>> ParseWindowSize(std::string_view text);

}  // namespace hexpop
