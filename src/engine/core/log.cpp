/*
 * Sends each log line to the live captures, to stderr and to an optional file. The level helpers
 * all end in Write, which reads one shared state; the file and level setters change that state,
 * and captures enter and leave it as they are built and destroyed.
 */
#include "engine/core/log.h"

#include <algorithm>
#include <cstdio>

namespace engine {
namespace {

struct LogState {
  std::FILE* file = nullptr;
  LogLevel stderrLevel = LogLevel::Info;
  std::vector<LogCapture*> captures;
};

// Built on first use, so a line logged during static initialisation already finds it ready.
LogState& State() {
  static LogState state;
  return state;
}

const char* LevelTag(LogLevel level) {
  switch (level) {
    case LogLevel::Info: return "info";
    case LogLevel::Warning: return "warning";
    case LogLevel::Error: return "error";
    case LogLevel::Exception: return "exception";
  }
  return "?";
}

}  // namespace

namespace Log {

void Write(LogLevel level, std::string_view text) {
  LogState& s = State();
  for (LogCapture* c : s.captures) c->lines_.push_back({level, std::string(text)});
  // Relies on the enumerators running from least to most severe: with Warning set, Info is skipped
  // while Error and Exception print.
  if (level >= s.stderrLevel)
    std::fprintf(stderr, "[%s] %.*s\n", LevelTag(level), int(text.size()), text.data());
  if (s.file) {
    std::fprintf(s.file, "[%s] %.*s\n", LevelTag(level), int(text.size()), text.data());
    // Flushed per line, so a process killed right afterwards has already handed the line to the
    // system.
    std::fflush(s.file);
  }
}

void Info(std::string_view text) { Write(LogLevel::Info, text); }
void Warning(std::string_view text) { Write(LogLevel::Warning, text); }
void Error(std::string_view text) { Write(LogLevel::Error, text); }
void Exception(const std::exception& e) { Write(LogLevel::Exception, e.what()); }
void Exception(std::string_view text) { Write(LogLevel::Exception, text); }

void OpenFile(const std::string& path) {
  // Lets go of a file opened earlier, so at most one is held.
  CloseFile();
  State().file = std::fopen(path.c_str(), "a");
  if (!State().file) Warning("cannot open log file '" + path + "'");
}

void CloseFile() {
  if (State().file) std::fclose(State().file);
  // Null makes Write skip the file and a second CloseFile do nothing.
  State().file = nullptr;
}

void SetStderrLevel(LogLevel level) { State().stderrLevel = level; }

}  // namespace Log

LogCapture::LogCapture() { State().captures.push_back(this); }

// The state holds plain pointers, so a capture must leave before it dies; removal by value lets
// captures end in any order.
LogCapture::~LogCapture() { std::erase(State().captures, this); }

bool LogCapture::Contains(std::string_view text) const {
  return std::any_of(lines_.begin(), lines_.end(),
                     [&](const LogLine& l) { return l.text.find(text) != std::string::npos; });
}

size_t LogCapture::Count(LogLevel level) const {
  return size_t(std::count_if(lines_.begin(), lines_.end(), [&](const LogLine& l) { return l.level == level; }));
}

}  // namespace engine
