#pragma once
// SIGTERM, SIGINT and SIGHUP as a quit request. Once CatchStopSignals has run,
// such a signal only marks itself; the frame loop reads the mark at the next
// frame and ends the run the normal way (OnApplicationQuit, the store saved,
// the backend stopped), so a session stopped from outside loses nothing.
// A save already under way finishes first: the handler touches nothing else.
// A second signal of the same kind is not caught and ends the process at once.
namespace engine {

void CatchStopSignals();
// The signal caught since the last ClearStopSignal, or 0.
int CaughtStopSignal();
void ClearStopSignal();
// "SIGTERM", "SIGINT", "SIGHUP", or "a signal".
const char* StopSignalName(int signal);

}  // namespace engine
