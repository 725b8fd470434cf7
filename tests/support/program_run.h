#pragma once
// Runs the hexpop program of this build ($HEXPOP_BINARY) as a person would
// from a shell, for end-to-end tests: exit code and everything it printed.
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace hexpop::testing {

struct ProgramRun {
  int code = -1;
  std::string output;  // stdout and stderr together
};

inline std::string Quoted(const std::filesystem::path& p) { return "'" + p.string() + "'"; }

inline ProgramRun Program(const std::string& arguments) {
  const char* binary = std::getenv("HEXPOP_BINARY");
  ProgramRun run;
  if (!binary || !*binary) {
    run.output = "HEXPOP_BINARY is not set";
    return run;
  }
  const std::string command = Quoted(binary) + " " + arguments + " 2>&1";
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return run;
  std::array<char, 4096> chunk;
  while (size_t n = std::fread(chunk.data(), 1, chunk.size(), pipe)) run.output.append(chunk.data(), n);
  const int status = pclose(pipe);
  run.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}

}  // namespace hexpop::testing
