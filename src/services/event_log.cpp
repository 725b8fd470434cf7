/*
 * Records analytics events and user properties in an SQLite file without making the game wait for
 * the disk. Append and SetUserProperty collect rows in pending lists, Flush moves them to a queue
 * shared under mutex_, and a writer thread stores the queue in one transaction per batch. A failed
 * batch returns to the queue and waits for the next Flush. Sync blocks until the queue is stored
 * or a write has failed, and the reading methods call it first. ReadEventLog reads a log file
 * through a connection of its own.
 */
#include "services/event_log.h"

#include <sqlite3.h>

#include <iterator>
#include <utility>

#include "engine/core/log.h"
#include "engine/store/data_directory.h"
#include "engine/tasks/main_thread_queue.h"
#include "services/wall_clock.h"

namespace services {

namespace {

// AUTOINCREMENT never reuses an id, so a reader can continue from the last id it saw. The (sink,
// name) key leaves one row per property, which the INSERT OR REPLACE in Open overwrites.
constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS events (id INTEGER PRIMARY KEY AUTOINCREMENT, time REAL NOT NULL,"
    " sink TEXT NOT NULL, name TEXT NOT NULL, parameters TEXT NOT NULL);"
    "CREATE INDEX IF NOT EXISTS events_by_name ON events(name);"
    "CREATE TABLE IF NOT EXISTS user_properties (sink TEXT NOT NULL, name TEXT NOT NULL, value TEXT NOT NULL,"
    " time REAL NOT NULL, PRIMARY KEY (sink, name));";

// A NULL column reads as an empty string, since std::string cannot be built from a null pointer.
std::string Column(sqlite3_stmt* s, int i) {
  const unsigned char* text = sqlite3_column_text(s, i);
  return text ? reinterpret_cast<const char*>(text) : "";
}

// Reads rows from an open database; false when the tables cannot be read.
bool ReadEvents(sqlite3* db, const EventFilter& filter, std::vector<EventRow>& out) {
  sqlite3_stmt* s = nullptr;
  // Conditions left unset switch themselves off: an empty name matches all names, and a NULL time
  // matches all times. Ids start above 0, so afterId 0 returns everything.
  const char* sql =
      "SELECT id, time, sink, name, parameters FROM events WHERE id > ?1 AND (?2 = '' OR name = ?2)"
      " AND (?3 IS NULL OR time >= ?3) ORDER BY id";
  if (sqlite3_prepare_v2(db, sql, -1, &s, nullptr) != SQLITE_OK) return false;
  sqlite3_bind_int64(s, 1, filter.afterId);
  sqlite3_bind_text(s, 2, filter.name.c_str(), -1, SQLITE_TRANSIENT);
  if (filter.since)
    sqlite3_bind_double(s, 3, *filter.since);
  else
    sqlite3_bind_null(s, 3);
  int rc;
  while ((rc = sqlite3_step(s)) == SQLITE_ROW)
    out.push_back({sqlite3_column_int64(s, 0), sqlite3_column_double(s, 1), Column(s, 2), Column(s, 3), Column(s, 4)});
  sqlite3_finalize(s);
  // The loop also ends on an error; SQLITE_DONE tells a complete result from one cut short, whose
  // rows so far remain in `out`.
  return rc == SQLITE_DONE;
}

bool ReadProperties(sqlite3* db, std::vector<UserPropertyRow>& out) {
  sqlite3_stmt* s = nullptr;
  if (sqlite3_prepare_v2(db, "SELECT sink, name, value, time FROM user_properties ORDER BY sink, name", -1, &s,
                         nullptr) != SQLITE_OK)
    return false;
  while (sqlite3_step(s) == SQLITE_ROW)
    out.push_back({Column(s, 0), Column(s, 1), Column(s, 2), sqlite3_column_double(s, 3)});
  sqlite3_finalize(s);
  return true;
}

}  // namespace

// When opening fails, Close leaves db_ null and no writer starts. The other methods test db_, so
// the log then quietly accepts calls and keeps nothing. The error text is taken before Close,
// while the handle still exists.
EventLog::EventLog(std::filesystem::path file) : file_(std::move(file)) {
  if (!Open()) {
    engine::Log::Error("Event log " + file_.string() + " cannot be used (" +
                       (db_ ? std::string(sqlite3_errmsg(db_)) : std::string("not opened")) +
                       "); events of this run are not kept");
    Close();
    return;
  }
  writer_ = std::thread([this] { WriterLoop(); });
}

EventLog::~EventLog() {
  // A thread exists only if the database opened. Sync hands over the last pending rows before the
  // writer is told to stop.
  if (writer_.joinable()) {
    Sync();
    {
      // Set under the mutex, so the change cannot slip in between the writer's test of its
      // condition and its going to sleep.
      std::lock_guard lock(mutex_);
      stopping_ = true;
    }
    wake_.notify_one();
    writer_.join();
  }
  Close();
}

std::filesystem::path EventLog::DefaultFile() { return engine::DataDirectory() / "events.sqlite"; }

bool EventLog::Open() {
  if (sqlite3_open_v2(file_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK)
    return false;
  // Waits up to 1000 ms for another connection's lock before a statement fails as busy.
  sqlite3_busy_timeout(db_, 1000);
  // WAL lets `hexpop events --tail` read while the game writes; a lost last
  // frame of events after a power cut is acceptable for a log.
  return sqlite3_exec(db_, "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL;", nullptr, nullptr, nullptr) ==
             SQLITE_OK &&
         sqlite3_exec(db_, kSchema, nullptr, nullptr, nullptr) == SQLITE_OK &&
         sqlite3_prepare_v2(db_, "INSERT INTO events (time, sink, name, parameters) VALUES (?, ?, ?, ?)", -1,
                            &insertEvent_, nullptr) == SQLITE_OK &&
         sqlite3_prepare_v2(db_, "INSERT OR REPLACE INTO user_properties (sink, name, value, time) VALUES (?, ?, ?, ?)",
                            -1, &insertProperty_, nullptr) == SQLITE_OK;
}

void EventLog::Close() {
  // The statements go first because sqlite3_close refuses to close a connection that still has
  // unfinalized ones. Null statements and a null handle are accepted, so this also cleans up after
  // an Open that stopped halfway.
  sqlite3_finalize(insertEvent_);
  sqlite3_finalize(insertProperty_);
  insertEvent_ = insertProperty_ = nullptr;
  sqlite3_close(db_);
  db_ = nullptr;
}

// Takes no lock, so it must run on the same thread as Flush and SetUserProperty. The time is that
// of the call, not of the later write; the id 0 is a placeholder, as the database assigns the real
// one.
void EventLog::Append(std::string_view sink, std::string_view name, std::string parametersJson) {
  if (!db_) return;
  pending_.push_back({0, UnixTimeNow(), std::string(sink), std::string(name), std::move(parametersJson)});
}

void EventLog::SetUserProperty(std::string_view sink, std::string_view name, std::string_view value) {
  if (!db_) return;
  pendingProperties_.push_back({std::string(sink), std::string(name), std::string(value), UnixTimeNow()});
}

void EventLog::Flush() {
  if (!db_) return;
  {
    std::lock_guard lock(mutex_);
    // After a failed write the call goes on even with nothing new, because clearing the flag is
    // what lets the writer try again.
    if (pending_.empty() && pendingProperties_.empty() && !lastWriteFailed_) return;
    lastWriteFailed_ = false;  // a failed batch is tried again with this one
    std::move(pending_.begin(), pending_.end(), std::back_inserter(queued_.events));
    std::move(pendingProperties_.begin(), pendingProperties_.end(), std::back_inserter(queued_.properties));
  }
  pending_.clear();
  pendingProperties_.clear();
  wake_.notify_one();
}

// True means that everything appended so far is stored, or that there is no database at all. False
// means a write failed and its rows are still queued.
bool EventLog::Sync() {
  if (!db_) return true;
  Flush();
  std::unique_lock lock(mutex_);
  // An empty queue is not enough: while the writer holds a batch the queue is empty too, and
  // writing_ covers that time.
  written_.wait(lock, [this] { return !writing_ && (queued_.empty() || lastWriteFailed_); });
  return !lastWriteFailed_;
}

void EventLog::WriterLoop() {
  std::unique_lock lock(mutex_);
  for (;;) {
    // After a failure the writer sleeps, though the queue is full, until Flush clears the flag.
    // Without that test it would repeat a failing write in a tight loop.
    wake_.wait(lock, [this] { return stopping_ || (!queued_.empty() && !lastWriteFailed_); });
    if (queued_.empty() || lastWriteFailed_) {
      if (stopping_) return;
      continue;
    }
    // The batch is taken out whole and written with mutex_ released, so Flush can queue more rows
    // during a slow write.
    Batch batch = std::exchange(queued_, {});
    writing_ = true;
    lock.unlock();
    bool ok;
    {
      // Events and UserProperties use the same connection; this lock keeps their reads out of a
      // half-finished transaction.
      std::lock_guard db(dbMutex_);
      ok = Write(batch);
    }
    lock.lock();
    writing_ = false;
    if (!ok) {
      // Kept for the next flush: a busy reader must not cost events.
      std::move(queued_.events.begin(), queued_.events.end(), std::back_inserter(batch.events));
      std::move(queued_.properties.begin(), queued_.properties.end(), std::back_inserter(batch.properties));
      // Rows queued during the write were added behind the failed ones. If 1 and 2 failed while 3
      // arrived, the queue is now 1, 2, 3, so the order holds and the newest value of a property
      // still wins.
      queued_ = std::move(batch);
      lastWriteFailed_ = true;
      std::string message = "Event log " + file_.string() + ": writing " + std::to_string(queued_.events.size()) +
                            " events failed (" + sqlite3_errmsg(db_) + "); retrying at the next frame";
      // Posted to the main thread, with the text copied into the task, instead of logging from the
      // writer.
      engine::MainThreadQueue::Post([message] { engine::Log::Error(message); });
    }
    written_.notify_all();
    // When stopping, a failed write ends the thread, so shutdown cannot hang on a database that
    // stays locked.
    if (stopping_ && (queued_.empty() || !ok)) return;
  }
}

// One transaction makes the batch all or nothing, which is why the caller can queue a failed batch
// again without storing rows twice. SQLITE_STATIC spares copying the texts: they belong to
// `batch`, which outlives each step.
bool EventLog::Write(const Batch& batch) {
  bool ok = sqlite3_exec(db_, "BEGIN", nullptr, nullptr, nullptr) == SQLITE_OK;
  for (const EventRow& row : batch.events) {
    if (!ok) break;
    sqlite3_bind_double(insertEvent_, 1, row.time);
    sqlite3_bind_text(insertEvent_, 2, row.sink.data(), int(row.sink.size()), SQLITE_STATIC);
    sqlite3_bind_text(insertEvent_, 3, row.name.data(), int(row.name.size()), SQLITE_STATIC);
    sqlite3_bind_text(insertEvent_, 4, row.parameters.data(), int(row.parameters.size()), SQLITE_STATIC);
    ok = sqlite3_step(insertEvent_) == SQLITE_DONE;
    // A statement must be reset before it can be bound again for the next row, whether or not the
    // step succeeded.
    sqlite3_reset(insertEvent_);
  }
  for (const UserPropertyRow& row : batch.properties) {
    if (!ok) break;
    sqlite3_bind_text(insertProperty_, 1, row.sink.data(), int(row.sink.size()), SQLITE_STATIC);
    sqlite3_bind_text(insertProperty_, 2, row.name.data(), int(row.name.size()), SQLITE_STATIC);
    sqlite3_bind_text(insertProperty_, 3, row.value.data(), int(row.value.size()), SQLITE_STATIC);
    sqlite3_bind_double(insertProperty_, 4, row.time);
    ok = sqlite3_step(insertProperty_) == SQLITE_DONE;
    sqlite3_reset(insertProperty_);
  }
  ok = ok && sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK;
  // Also reached when BEGIN itself failed; the rollback then has nothing to undo and its result is
  // ignored.
  if (!ok) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
  return ok;
}

// Sync comes before dbMutex_ is taken, because the writer needs that lock to finish. If the write
// fails, the result holds just the rows already stored.
std::vector<EventRow> EventLog::Events(const EventFilter& filter) {
  Sync();
  std::vector<EventRow> out;
  std::lock_guard db(dbMutex_);
  if (db_) ReadEvents(db_, filter, out);
  return out;
}

std::vector<UserPropertyRow> EventLog::UserProperties() {
  Sync();
  std::vector<UserPropertyRow> out;
  std::lock_guard db(dbMutex_);
  if (db_) ReadProperties(db_, out);
  return out;
}

EventLogReadResult ReadEventLog(const std::filesystem::path& file, const EventFilter& filter) {
  EventLogReadResult result;
  std::error_code ec;
  // Tested first so that a missing log gets a plain message of its own instead of SQLite's open
  // error.
  if (!std::filesystem::exists(file, ec)) {
    result.error = "no event log at " + file.string();
    return result;
  }
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
    // SQLite normally supplies a handle even when opening fails; it carries the error text and has
    // to be closed below all the same.
    result.error = "cannot open " + file.string() + ": " + sqlite3_errmsg(db);
  } else {
    sqlite3_busy_timeout(db, 1000);
    if (!ReadEvents(db, filter, result.events) || !ReadProperties(db, result.properties))
      result.error = file.string() + " is not an event log (" + sqlite3_errmsg(db) + ")";
  }
  sqlite3_close(db);
  return result;
}

}  // namespace services

