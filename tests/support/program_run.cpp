/*
 * Runs the program under test and gathers its merged output and how it ended. One path forks and
 * execs it with a pipe the caller can read step by step; the other hands a command line to a shell
 * and reads to the end. Both take the binary from the environment and, when it is unset, report
 * that in the output with code -1.
 */
#include "support/program_run.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

namespace hexpop::testing {

// For "[info] a\nfailed\n" the first line is skipped and "failed" returned; a last line without a
// newline still counts.
std::string ProgramRun::FirstMessage() const {
  size_t start = 0;
  while (start < output.size()) {
    size_t end = output.find('\n', start);
    if (end == std::string::npos) end = output.size();
    std::string_view line = std::string_view(output).substr(start, end - start);
    if (!line.starts_with("[info]")) return std::string(line);
    start = end + 1;
  }
  return {};
}

Child::Child(const std::vector<std::string>& arguments, const std::vector<std::string>& environment) {
  const char* binary = std::getenv("HEXPOP_BINARY");
  if (!binary || !*binary) {
    run_.output = "HEXPOP_BINARY is not set";
    return;
  }
  std::vector<std::string> args{binary};
  args.insert(args.end(), arguments.begin(), arguments.end());
  // These pointers point into the strings of args, so args must not change before execv.
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  int pipeEnds[2];
  if (pipe(pipeEnds) != 0) return;
  pid_ = fork();
  if (pid_ == 0) {
    dup2(pipeEnds[1], STDOUT_FILENO);
    dup2(pipeEnds[1], STDERR_FILENO);
    close(pipeEnds[0]);
    close(pipeEnds[1]);
    for (const std::string& setting : environment) {
      size_t equals = setting.find('=');
      setenv(setting.substr(0, equals).c_str(), setting.substr(equals + 1).c_str(), 1);
    }
    execv(binary, argv.data());
    // Reached only when execv fails; _exit skips the exit handlers and buffered output copied from
    // the test process.
    _exit(127);
  }
  // While the parent holds a write end, read would never report end of file.
  close(pipeEnds[1]);
  output_ = pipeEnds[0];
}

Child::~Child() {
  if (pid_ > 0) {
    // Without the kill, Wait would block until the program ended by itself.
    kill(pid_, SIGKILL);
    Wait();
  }
}

bool Child::ReadUntil(std::string_view text) {
  char chunk[4096];
  // Searching all output so far finds a text split across two reads.
  while (run_.output.find(text) == std::string::npos) {
    ssize_t n = output_ < 0 ? 0 : read(output_, chunk, sizeof chunk);
    if (n <= 0) return false;
    run_.output.append(chunk, size_t(n));
  }
  return true;
}

void Child::Signal(int signal) {
  if (pid_ > 0) kill(pid_, signal);
}

ProgramRun Child::Wait() {
  // Drains the pipe before waitpid, as a program blocked on a full pipe would never exit. A second
  // call returns the same result.
  if (output_ >= 0) {
    char chunk[4096];
    while (ssize_t n = read(output_, chunk, sizeof chunk)) {
      if (n < 0) break;
      run_.output.append(chunk, size_t(n));
    }
    close(output_);
    output_ = -1;
  }
  if (pid_ > 0) {
    int status = 0;
    waitpid(pid_, &status, 0);
    pid_ = -1;
    run_.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run_.signal = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
  }
  return run_;
}

ProgramRun RunProgram(const std::vector<std::string>& arguments) { return Child(arguments).Wait(); }

ProgramRun Program(const std::string& arguments) {
  const char* binary = std::getenv("HEXPOP_BINARY");
  ProgramRun run;
  if (!binary || !*binary) {
    run.output = "HEXPOP_BINARY is not set";
    return run;
  }
  // The arguments stay unquoted so the shell splits them.
  const std::string command = Quoted(binary) + " " + arguments + " 2>&1";
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return run;
  char chunk[4096];
  while (size_t n = std::fread(chunk, 1, sizeof chunk, pipe)) run.output.append(chunk, n);
  const int status = pclose(pipe);
  run.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  run.signal = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
  return run;
}

}  // namespace hexpop::testing
