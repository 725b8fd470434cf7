#pragma once
// DebugConsole: the developer's command console. Commands are registered by
// name with a help text and run from a typed line: the first word names the
// command, the rest are its arguments. The console is off for players;
// `hexpop --debug-console` switches it on (the overlay and the debug keys
// follow `enabled()`). Lines run through Run work either way, so the
// scripted driver can use them.
//
// Command words are derived from the operation names: "CommandCoin" is
// offered as "coin". An unknown word, or "help", answers with every
// command and its help text.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace services {

class DebugConsole {
 public:
  using Handler = std::function<std::string(const std::vector<std::string>& args)>;
  struct Command {
    std::string word;
    std::string help;
    Handler run;
  };

  static bool enabled() { return enabled_; }
  static void SetEnabled(bool on) { enabled_ = on; }

  // Registers (or replaces) the command offered for an operation name.
  static void Register(std::string_view operationName, std::string help, Handler run);
  // Runs one line; the answer to show (the command's own, or the help).
  static std::string Run(std::string_view line);
  static std::string Help();
  static const std::vector<Command>& commands() { return commands_; }
  // "CommandCoin" -> "coin"; a name without the prefix is lower-cased whole.
  static std::string WordFor(std::string_view operationName);

  // Forgets every command and switches the console off (tests).
  static void Reset();

 private:
  static inline bool enabled_ = false;
  static inline std::vector<Command> commands_;
};

}  // namespace services
