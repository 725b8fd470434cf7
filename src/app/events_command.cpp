/*
 * Reads events.sqlite through ReadEventLog and prints its rows as text or JSON lines. The
 * arguments become an EventFilter that is passed to each read. With --tail the same filter is used
 * again in a polling loop, and the id of the last printed row is carried in it from one read to
 * the next. Asking for properties prints those and ends before the events or the loop are reached.
 */
#include "app/events_command.h"

#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <iostream>
#include <nlohmann/json.hpp>
#include <thread>

#include "engine/store/data_directory.h"
#include "services/event_log.h"

namespace hexpop {
namespace {

struct EventsArguments {
  std::string dataDir;
  services::EventFilter filter;
  bool json = false, tail = false, properties = false;
};

double UnixNow() {
  using namespace std::chrono;
  return duration<double>(system_clock::now().time_since_epoch()).count();
}

// The whole text must be a number, so 90s is refused here and left for the unit suffixes.
// from_chars also reads inf and nan, which the finite check turns away.
std::optional<double> Number(std::string_view text) {
  double v = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  if (ec != std::errc() || end != text.data() + text.size() || !std::isfinite(v)) return std::nullopt;
  return v;
}

std::string TimeText(double unix) {
  // Rounding down rather than towards zero keeps the milliseconds from going negative before 1970:
  // -0.25 gives second -1 and 750 ms, printed as 1969-12-31T23:59:59.750Z.
  std::time_t whole = std::time_t(std::floor(unix));
  std::tm utc{};
  gmtime_r(&whole, &utc);
  char buffer[40];
  std::strftime(buffer, sizeof buffer, "%Y-%m-%dT%H:%M:%S", &utc);
  int millis = int((unix - std::floor(unix)) * 1000);
  char out[48];
  std::snprintf(out, sizeof out, "%s.%03dZ", buffer, millis);
  return out;
}

std::optional<EventsArguments> ReadArguments(std::span<char* const> args) {
  EventsArguments out;
  for (size_t i = 0; i < args.size(); ++i) {
    std::string_view arg = args[i];
    // Call it only after is() has matched the same name. The form with a space advances the loop's
    // own index, so the value is not read again as an option; the other form skips the name and
    // its equals sign. Null means the line ended before the value.
    auto value = [&](std::string_view name) -> std::optional<std::string_view> {
      if (arg == name) return ++i < args.size() ? std::optional<std::string_view>(args[i]) : std::nullopt;
      return arg.substr(name.size() + 1);
    };
    auto is = [&](std::string_view name) { return arg == name || arg.starts_with(std::string(name) + "="); };
    if (arg == "--json") {
      out.json = true;
    } else if (arg == "--tail") {
      out.tail = true;
    } else if (arg == "--properties") {
      out.properties = true;
    } else if (is("--data-dir")) {
      auto v = value("--data-dir");
      if (!v || v->empty()) return std::nullopt;
      out.dataDir = *v;
    } else if (is("--name")) {
      auto v = value("--name");
      if (!v || v->empty()) return std::nullopt;
      out.filter.name = *v;
    } else if (is("--since")) {
      auto v = value("--since");
      if (!v) return std::nullopt;
      // A span is measured from the moment the arguments are read, so with --tail the starting
      // time stays fixed while the loop runs.
      out.filter.since = ParseSinceTime(*v, UnixNow());
      if (!out.filter.since) return std::nullopt;
    } else {
      return std::nullopt;
    }
  }
  return out;
}

void PrintEvent(const services::EventRow& row, bool json) {
  if (json) {
    nlohmann::json parameters = nlohmann::json::parse(row.parameters, nullptr, false);
    // Parameters that are not valid JSON are shown as a plain string, so the row is still printed.
    if (parameters.is_discarded()) parameters = row.parameters;
    nlohmann::json line = {{"id", row.id},     {"time", TimeText(row.time)}, {"unix", row.time},
                           {"sink", row.sink}, {"name", row.name},           {"parameters", parameters}};
    std::cout << line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << "\n";
  } else {
    char sink[16];
    // Pads to 11 characters, the length of "attribution", to keep the names in one column. A
    // longer sink is cut at 15 by the buffer.
    std::snprintf(sink, sizeof sink, "%-11s", row.sink.c_str());
    std::cout << TimeText(row.time) << "  " << sink << " " << row.name << " " << row.parameters << "\n";
  }
}

void PrintProperty(const services::UserPropertyRow& row, bool json) {
  if (json)
    std::cout << nlohmann::json{{"sink", row.sink}, {"name", row.name}, {"value", row.value},
                                {"time", TimeText(row.time)}}
                     .dump()
              << "\n";
  else
    std::cout << row.sink << "  " << row.name << " = " << row.value << "  (" << TimeText(row.time) << ")\n";
}

}  // namespace

std::optional<double> ParseSinceTime(std::string_view text, double now) {
  if (text.empty()) return std::nullopt;
  // A bare number is tried first and taken as Unix seconds, so a unit letter is needed for a span.
  if (auto n = Number(text)) return *n;
  // With now at 10000, 15m gives 10000 - 15 * 60 = 9100. A negative span is not accepted.
  static const std::pair<char, double> kUnits[] = {{'s', 1}, {'m', 60}, {'h', 3600}, {'d', 86400}};
  for (const auto& [unit, seconds] : kUnits)
    if (text.back() == unit)
      if (auto n = Number(text.substr(0, text.size() - 1)); n && *n >= 0) return now - *n * seconds;
  std::tm utc{};
  int fields = std::sscanf(std::string(text).c_str(), "%4d-%2d-%2dT%2d:%2d:%2d", &utc.tm_year, &utc.tm_mon,
                           &utc.tm_mday, &utc.tm_hour, &utc.tm_min, &utc.tm_sec);
  // Three fields are a date alone, which means midnight because utc starts zeroed. Five leave out
  // the seconds and six are the full form; four, an hour without minutes, is refused.
  if (fields != 3 && fields < 5) return std::nullopt;
  if (utc.tm_mon < 1 || utc.tm_mon > 12 || utc.tm_mday < 1 || utc.tm_mday > 31) return std::nullopt;
  // struct tm counts years from 1900 and months from 0, so 2026-12 becomes 126 and 11. The range
  // checks above need the month as typed and must come first.
  utc.tm_year -= 1900;
  utc.tm_mon -= 1;
  return double(timegm(&utc));
}

int RunEvents(std::span<char* const> args) {
  auto arguments = ReadArguments(args);
  if (!arguments) {
    std::cerr << kEventsUsage;
    return 2;
  }
  std::filesystem::path dir = arguments->dataDir.empty() ? engine::DataDirectory() : std::filesystem::path(arguments->dataDir);
  std::filesystem::path file = dir / "events.sqlite";
  services::EventLogReadResult read = services::ReadEventLog(file, arguments->filter);
  // With --tail a failed read is not the end: the loop below tries again every 250 ms, so it can
  // be started before there is a log to read.
  if (!read.error.empty() && !arguments->tail) {
    std::cerr << "hexpop events: " << read.error << "\n";
    return 1;
  }
  if (arguments->properties) {
    for (const auto& row : read.properties) PrintProperty(row, arguments->json);
    return 0;
  }
  for (const auto& row : read.events) {
    PrintEvent(row, arguments->json);
    arguments->filter.afterId = row.id;
  }
  // Flushed after each batch so that a pipe or file gets the events at once, not when the stream's
  // buffer fills.
  std::cout.flush();
  while (arguments->tail) {
    std::this_thread::sleep_for(std::chrono::milliseconds(250));
    read = services::ReadEventLog(file, arguments->filter);
    for (const auto& row : read.events) {
      PrintEvent(row, arguments->json);
      arguments->filter.afterId = row.id;
    }
    std::cout.flush();
  }
  return 0;
}

}  // namespace hexpop
