#pragma once
// Runs the hexpop program of this build ($HEXPOP_BINARY) as a person would
// from a shell, for end-to-end tests: exit code and everything it printed
// (standard output and error together).
//
//   ProgramRun run = Program("levels show " + Quoted(file) + " 1");   // a shell command line
//   ProgramRun run = RunProgram({"levels", "show", file, "1"});        // arguments as they are
//
// A Child in between lets a test act while the program runs: read until a
// text has been printed (blocking reads, no timing), then send it a signal.
#include <sys/types.h>

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace hexpop::testing {

struct ProgramRun {
  int code = -1;   // the exit status; -1 when ended by a signal
  int signal = 0;  // the signal that ended it, else 0
  std::string output;
  // The first line of the output that is not an informational log line.
  std::string FirstMessage() const;
};

inline std::string Quoted(const std::filesystem::path& p) { return "'" + p.string() + "'"; }

// `arguments` as a shell reads them.
ProgramRun Program(const std::string& arguments);

class Child {
 public:
  // `environment`: NAME=VALUE settings added to the program's environment.
  explicit Child(const std::vector<std::string>& arguments, const std::vector<std::string>& environment = {});
  ~Child();
  Child(const Child&) = delete;
  Child& operator=(const Child&) = delete;

  // Reads the output until it holds `text`; false when the program closed
  // its output first.
  bool ReadUntil(std::string_view text);
  void Signal(int signal);
  ProgramRun Wait();

 private:
  pid_t pid_ = -1;
  int output_ = -1;
  ProgramRun run_;
};

ProgramRun RunProgram(const std::vector<std::string>& arguments);

}  // namespace hexpop::testing
