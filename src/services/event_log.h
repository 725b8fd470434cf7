#pragma once
// The local event log that the desktop analytics and attribution services
// write to: an SQLite file (events.sqlite in the data directory), one row per
// event with its time, sink ("analytics" or "attribution"), name and
// parameters as a JSON object, and the user properties beside it.
//
// Appending only buffers the row; Flush hands every buffered row to the
// log's writer thread, which writes them in one transaction, so the main
// thread never waits for the disk. The services flush once per frame (and at
// quit): a frame's events are one transaction. Sync waits until everything
// handed over is written (reads and the destructor sync first). `hexpop
// events` reads the file while a game is writing it.
#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <mutex>
#include <thread>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace services {

struct EventRow {
  int64_t id = 0;
  double time = 0;  // Unix seconds
  std::string sink;
  std::string name;
  std::string parameters;  // a JSON object
};

struct UserPropertyRow {
  std::string sink;
  std::string name;
  std::string value;
  double time = 0;
};

struct EventFilter {
  std::string name{};            // empty: every name
  std::optional<double> since{};  // Unix seconds, inclusive
  int64_t afterId = 0;         // rows with a larger id only
};

class EventLog {
 public:
  // ":memory:" keeps the log in memory. A file that cannot be opened is
  // logged once; the log then drops what it is given.
  explicit EventLog(std::filesystem::path file);
  ~EventLog();
  EventLog(const EventLog&) = delete;
  EventLog& operator=(const EventLog&) = delete;

  static std::filesystem::path DefaultFile();  // DataDirectory() / "events.sqlite"

  void Append(std::string_view sink, std::string_view name, std::string parametersJson);
  void SetUserProperty(std::string_view sink, std::string_view name, std::string_view value);
  // Hands what was appended since the last flush to the writer.
  void Flush();
  // Flushes and waits until the writer has written everything (or failed:
  // then false, and the rows are kept for the next attempt).
  bool Sync();
  size_t pendingCount() const { return pending_.size() + pendingProperties_.size(); }

  // Reads back in order of writing (flushing first).
  std::vector<EventRow> Events(const EventFilter& filter = {});
  std::vector<UserPropertyRow> UserProperties();

  const std::filesystem::path& file() const { return file_; }

 private:
  struct Batch {
    std::vector<EventRow> events;
    std::vector<UserPropertyRow> properties;
    bool empty() const { return events.empty() && properties.empty(); }
  };
  bool Open();
  void Close();
  void WriterLoop();
  bool Write(const Batch& batch);  // one transaction; under dbMutex_

  std::filesystem::path file_;
  sqlite3* db_ = nullptr;
  sqlite3_stmt* insertEvent_ = nullptr;
  sqlite3_stmt* insertProperty_ = nullptr;
  // Main thread only.
  std::vector<EventRow> pending_;
  std::vector<UserPropertyRow> pendingProperties_;
  // Shared with the writer, under mutex_.
  std::mutex mutex_;
  std::condition_variable wake_, written_;
  Batch queued_;
  bool writing_ = false, stopping_ = false, lastWriteFailed_ = false;
  std::mutex dbMutex_;
  std::thread writer_;
};

// Reads the log file of another process (the `events` subcommand); an
// error text instead when it cannot be read.
struct EventLogReadResult {
  std::vector<EventRow> events;
  std::vector<UserPropertyRow> properties;
  std::string error;
};
EventLogReadResult ReadEventLog(const std::filesystem::path& file, const EventFilter& filter);

}  // namespace services
