/*
 * Keeps the command list and runs typed lines against it. Register and Run both lower-case the
 * word, so lookup ignores case. The list is static and takes no lock.
 */
#include "services/debug_console.h"

#include <algorithm>
#include <cctype>
#include <sstream>

#include "engine/core/log.h"

namespace services {

namespace {

// Splits on whitespace alone; quotes don't group words.
std::vector<std::string> Words(std::string_view line) {
  std::vector<std::string> words;
  std::istringstream in{std::string(line)};
  for (std::string w; in >> w;) words.push_back(w);
  return words;
}

std::string Lower(std::string_view s) {
  std::string out(s);
  // The cast matters because std::tolower is undefined for negative values other than EOF.
  for (char& c : out) c = char(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

}  // namespace

std::string DebugConsole::WordFor(std::string_view operationName) {
  constexpr std::string_view kPrefix = "Command";
  // The size check leaves a bare "Command" as "command" instead of an empty word.
  if (operationName.starts_with(kPrefix) && operationName.size() > kPrefix.size())
    operationName.remove_prefix(kPrefix.size());
  return Lower(operationName);
}

void DebugConsole::Register(std::string_view operationName, std::string help, Handler run) {
  std::string word = WordFor(operationName);
  // Dropping the old entry first keeps words unique; a replaced command moves to the end of the
  // help.
  std::erase_if(commands_, [&](const Command& c) { return c.word == word; });
  commands_.push_back({std::move(word), std::move(help), std::move(run)});
}

std::string DebugConsole::Help() {
  std::string text = "help: lists the commands";
  for (const Command& c : commands_) text += "\n" + c.word + ": " + c.help;
  return text;
}

std::string DebugConsole::Run(std::string_view line) {
  std::vector<std::string> words = Words(line);
  if (words.empty()) return "";
  std::string word = Lower(words[0]);
  auto it = std::find_if(commands_.begin(), commands_.end(), [&](const Command& c) { return c.word == word; });
  if (it == commands_.end()) {
    // "help" normally has no entry, so it lands here too, but without the warning.
    if (word != "help") engine::Log::Warning("console: unknown command \"" + words[0] + "\"");
    return Help();
  }
  // The handler receives only the arguments: "coin 50" passes {"50"}.
  words.erase(words.begin());
  engine::Log::Info("console: " + std::string(line));
  return it->run(words);
}

void DebugConsole::Reset() {
  commands_.clear();
  enabled_ = false;
}

}  // namespace services
