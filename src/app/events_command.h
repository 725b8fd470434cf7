#pragma once
// `hexpop events`: prints the local event log that the desktop analytics and
// attribution services write (services/event_log.h).
#include <optional>
#include <span>
#include <string_view>

namespace hexpop {

inline constexpr std::string_view kEventsSummary = "print the analytics and attribution events the game sent";
inline constexpr std::string_view kEventsUsage =
    "usage: hexpop events [--data-dir DIR] [--name NAME] [--since T] [--json] [--tail] [--properties]\n"
    "  --data-dir DIR  the data directory whose events.sqlite is read (default: the program's)\n"
    "  --name NAME     only events of that name\n"
    "  --since T       only events from T on: Unix seconds, a UTC time 2026-12-24T21:30:00,\n"
    "                  or a span back from now such as 90s, 15m, 2h, 1d\n"
    "  --json          one JSON object a line instead of the table\n"
    "  --tail          keep printing new events as a running game sends them (Ctrl-C ends)\n"
    "  --properties    print the user properties instead of the events\n"
    "Each line: time (UTC), sink (analytics or attribution), name, parameters as JSON.\n";

// Exit codes: 0 success, 1 the log cannot be read, 2 bad usage.
int RunEvents(std::span<char* const> args);

// T of --since as Unix seconds; nullopt when it is none of the forms above.
// `now` is the current Unix time (for the spans back from now).
std::optional<double> ParseSinceTime(std::string_view text, double now);

}  // namespace hexpop
