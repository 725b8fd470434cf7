#pragma once
// Runs the program built with the tests (HEXPOP_BINARY) as a child process,
// its standard output and error read together through one pipe.
//
//   ProgramRun run = RunProgram({"levels", "show", file, "1"});
//   EXPECT_EQ(run.code, 1);
//
// A Child in between lets a test act while the program runs: read until a
// text has been printed (blocking reads, no timing), then send it a signal.
#include <string>
#include <string_view>
#include <sys/types.h>
#include <vector>

namespace hexpop::test {

struct ProgramRun {
  int code = -1;    // the exit status; -1 when ended by a signal
  int signal = 0;   // the signal that ended it, else 0
  std::string output;
  // The first line of the output that is not an informational log line.
  std::string FirstMessage() const;
};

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

}  // namespace hexpop::test
