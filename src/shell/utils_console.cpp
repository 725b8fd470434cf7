// Utils: the debug console's commands.
//
//   word    operation      help          effect
//   coin N  CommandCoin    "添加金币"     N coins more
//   lose    CommandLose    "游戏结束"     three moves left
//   level N CommandLevel   "设置通关等级"  the highest opened level becomes N
//   del     CommandDel     "清楚数据"     every persisted key deleted, saved
#include <charconv>

#include "engine/store/key_value_store.h"
#include "services/debug_console.h"
#include "shell/utils.h"
#include "state/states.h"

namespace hexpop {

namespace {

// The first argument as a whole number; none when missing or not a number.
std::optional<int> NumberArgument(const std::vector<std::string>& args) {
  if (args.empty()) return std::nullopt;
  int value = 0;
  const std::string& a = args[0];
  auto [end, error] = std::from_chars(a.data(), a.data() + a.size(), value);
  if (error != std::errc() || end != a.data() + a.size()) return std::nullopt;
  return value;
}

services::DebugConsole::Handler WithNumber(std::string word, void (*command)(int)) {
  return [word = std::move(word), command](const std::vector<std::string>& args) -> std::string {
    std::optional<int> n = NumberArgument(args);
    if (!n) return word + ": a whole number is needed, e.g. \"" + word + " 500\"";
    command(*n);
    return "ok";
  };
}

}  // namespace

void Utils::CommandCoin(int value) {
  AddCoins(value);
  States::SetGlobalDirty("coin");
}

void Utils::CommandLose() {
  States::limitAmount = 3;
  States::SetGlobalDirty("limitAmount");
}

void Utils::CommandLevel(int value) {
  States::lastLevel = value;
  States::SetGlobalDirty("lastLevel");
}

void Utils::CommandDel() {
  engine::Store().DeleteAll();
  engine::Store().Save();
}

void Utils::RegisterConsoleCommands() {
  using services::DebugConsole;
  DebugConsole::Register("CommandCoin", "添加金币", WithNumber("coin", CommandCoin));
  DebugConsole::Register("CommandLose", "游戏结束", [](const std::vector<std::string>&) {
    CommandLose();
    return std::string("ok");
  });
  DebugConsole::Register("CommandLevel", "设置通关等级", WithNumber("level", CommandLevel));
  DebugConsole::Register("CommandDel", "清楚数据", [](const std::vector<std::string>&) {
    CommandDel();
    return std::string("ok");
  });
}

}  // namespace hexpop
