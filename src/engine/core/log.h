#pragma once
// The engine log: info, warning, error and exception lines to stderr and to a
// log file in the data directory. Tests capture lines with LogCapture.
#include <exception>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error, Exception };

struct LogLine {
  LogLevel level;
  std::string text;
};

namespace Log {
void Info(std::string_view text);
void Warning(std::string_view text);
void Error(std::string_view text);
// Logs an exception's type-independent text ("what") at the Exception level.
void Exception(const std::exception& e);
void Exception(std::string_view text);
void Write(LogLevel level, std::string_view text);

// Opens (appends to) a log file; lines before this call go to stderr only.
void OpenFile(const std::string& path);
void CloseFile();
// Lines below this level are not printed to stderr (they still reach captures and the file).
void SetStderrLevel(LogLevel level);
}  // namespace Log

// Records every log line while alive; nests (each capture sees all lines).
class LogCapture {
 public:
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  const std::vector<LogLine>& lines() const { return lines_; }
  bool Contains(std::string_view text) const;
  size_t Count(LogLevel level) const;
  void Clear() { lines_.clear(); }

 private:
  friend void Log::Write(LogLevel, std::string_view);
  std::vector<LogLine> lines_;
};

}  // namespace engine
