#include "engine/loop/stop_signals.h"

#include <csignal>
#include <initializer_list>

namespace engine {
namespace {

volatile std::sig_atomic_t caught = 0;

extern "C" void MarkStopSignal(int signal) { caught = signal; }

}  // namespace

void CatchStopSignals() {
  struct sigaction action {};
  action.sa_handler = MarkStopSignal;
  sigemptyset(&action.sa_mask);
  // SA_RESETHAND: a second signal finds the default action and ends the
  // process, for a run that does not stop on the first. SA_RESTART: a system
  // call the signal interrupts goes on.
  action.sa_flags = SA_RESETHAND | SA_RESTART;
  for (int signal : {SIGTERM, SIGINT, SIGHUP}) sigaction(signal, &action, nullptr);
}

int CaughtStopSignal() { return caught; }

void ClearStopSignal() { caught = 0; }

const char* StopSignalName(int signal) {
  switch (signal) {
    case SIGTERM: return "SIGTERM";
    case SIGINT: return "SIGINT";
    case SIGHUP: return "SIGHUP";
    default: return "a signal";
  }
}

}  // namespace engine
