/*
 * Answers reads from an in-memory map that is filled from an SQLite table when the store is
 * constructed. Changes go into that map and into a list of pending changes; Save replays the list
 * in one transaction and clears it only after the commit succeeds. Store and CloseStore manage one
 * shared instance. The destructor only closes the file, so CloseStore has to call Save first.
 */
#include "engine/store/key_value_store.h"

#include <sqlite3.h>

#include <memory>
#include <optional>

#include "engine/core/log.h"
#include "engine/store/data_directory.h"

namespace engine {

namespace {

// Entry kinds as stored in the "kind" column.
enum StoredKind : int { kInt = 0, kFloat = 1, kString = 2 };

// A prepared statement that finalizes itself.
struct Statement {
  sqlite3_stmt* stmt = nullptr;
  // A failed prepare leaves stmt null, which the bool operator reports and sqlite3_finalize
  // accepts as a no-op.
  Statement(sqlite3* db, const char* sql) { sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr); }
  ~Statement() { sqlite3_finalize(stmt); }
  explicit operator bool() const { return stmt != nullptr; }
};

const char* ColumnTypeName(int type) {
  switch (type) {
    case SQLITE_INTEGER: return "integer";
    case SQLITE_FLOAT: return "float";
    case SQLITE_TEXT: return "text";
    case SQLITE_BLOB: return "blob";
    default: return "null";
  }
}

// The text of a column, with its length (a key or string may hold any bytes).
std::string ColumnText(sqlite3_stmt* stmt, int column) {
  // The text call comes first because it may convert the value; the byte count then refers to the
  // converted text. SQL NULL gives a null pointer, hence the empty string.
  const unsigned char* text = sqlite3_column_text(stmt, column);
  return text ? std::string(reinterpret_cast<const char*>(text), size_t(sqlite3_column_bytes(stmt, column))) : "";
}

// The entry a row holds, or nullopt when its value does not fit its kind (a
// blob or text where a number is stored): the key then reads as missing.
std::optional<KeyValueStore::Entry> RowEntry(sqlite3_stmt* stmt) {
  // Taken before the value is read, since a converting read can make the reported type
  // meaningless. The nullopt paths return without converting, so ReadAll can still ask for the
  // type in its log message.
  const int type = sqlite3_column_type(stmt, 2);
  const bool number = type == SQLITE_INTEGER || type == SQLITE_FLOAT;
  switch (sqlite3_column_int(stmt, 1)) {
    case kInt:
      if (type != SQLITE_INTEGER) return std::nullopt;
      return int32_t(sqlite3_column_int(stmt, 2));
    case kFloat:
      // Integers are accepted as well: a stored 3 reads as 3.0f.
      if (!number) return std::nullopt;
      return float(sqlite3_column_double(stmt, 2));
    // Any kind other than kInt and kFloat lands here, even an unknown one, and its value is read
    // as text.
    default: return ColumnText(stmt, 2);
  }
}

}  // namespace

KeyValueStore::KeyValueStore(std::filesystem::path file) : file_(std::move(file)) {
  // The error text belongs to the connection, so it is read before the close. A failed open can
  // still leave a handle that needs closing. Clearing entries_ drops rows loaded before a failure
  // midway, and the null db_ is what Save later checks.
  if (!Open() || !ReadAll()) {
    Log::Error("Key/value store " + file_.string() + " cannot be used (" +
               (db_ ? std::string(sqlite3_errmsg(db_)) : std::string("not opened")) +
               "); keeping this run's values in memory only");
    sqlite3_close(db_);
    db_ = nullptr;
    entries_.clear();
  }
}

KeyValueStore::~KeyValueStore() { sqlite3_close(db_); }

bool KeyValueStore::Open() {
  if (sqlite3_open_v2(file_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK)
    return false;
  // A busy file (another copy of the program) is waited for a little, not failed at once.
  sqlite3_busy_timeout(db_, 2000);
  // This setting belongs to the connection rather than the file, so each open issues it again.
  return Exec("PRAGMA synchronous=FULL") &&
         Exec("CREATE TABLE IF NOT EXISTS entries (key TEXT PRIMARY KEY, kind INTEGER NOT NULL, value)");
}

bool KeyValueStore::ReadAll() {
  Statement s(db_, "SELECT key, kind, value FROM entries");
  if (!s) return false;
  int rc, keyless = 0;
  while ((rc = sqlite3_step(s.stmt)) == SQLITE_ROW) {
    // A TEXT PRIMARY KEY column still takes NULL (an SQLite quirk kept for
    // compatibility), so a file written by another tool may hold such a row;
    // it names nothing and is skipped.
    if (sqlite3_column_type(s.stmt, 0) == SQLITE_NULL) {
      ++keyless;
      continue;
    }
    std::string key = ColumnText(s.stmt, 0);
    if (std::optional<Entry> entry = RowEntry(s.stmt))
      entries_[key] = std::move(*entry);
    else
      Log::Error("Key/value store " + file_.string() + ": the entry \"" + key + "\" holds a " +
                 ColumnTypeName(sqlite3_column_type(s.stmt, 2)) + " where a number is stored; it reads as missing");
  }
  if (keyless)
    Log::Warning("Key/value store " + file_.string() + ": " + std::to_string(keyless) +
                 (keyless == 1 ? " row without a key was" : " rows without a key were") + " skipped");
  // The loop also ends on an error; only SQLITE_DONE proves that the last row was reached.
  return rc == SQLITE_DONE;
}

bool KeyValueStore::Exec(const char* sql) { return sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) == SQLITE_OK; }

const KeyValueStore::Entry* KeyValueStore::Find(std::string_view key) const {
  auto it = entries_.find(key);
  return it == entries_.end() ? nullptr : &it->second;
}

int32_t KeyValueStore::GetInt(std::string_view key, int32_t fallback) const {
  const Entry* e = Find(key);
  // Kinds are not converted: after SetInt("a", 3), GetFloat("a", 1) returns 1.
  return e && std::holds_alternative<int32_t>(*e) ? std::get<int32_t>(*e) : fallback;
}

float KeyValueStore::GetFloat(std::string_view key, float fallback) const {
  const Entry* e = Find(key);
  return e && std::holds_alternative<float>(*e) ? std::get<float>(*e) : fallback;
}

std::string KeyValueStore::GetString(std::string_view key, std::string fallback) const {
  const Entry* e = Find(key);
  return e && std::holds_alternative<std::string>(*e) ? std::get<std::string>(*e) : std::move(fallback);
}

bool KeyValueStore::Has(std::string_view key) const { return Find(key) != nullptr; }

void KeyValueStore::Put(std::string_view key, Entry value) {
  // The first map takes a copy and the second takes the value by move, so the order matters. A key
  // set three times between saves has one pending change, the last.
  entries_.insert_or_assign(std::string(key), value);
  pending_.insert_or_assign(std::string(key), std::move(value));
}

void KeyValueStore::Delete(std::string_view key) {
  if (auto it = entries_.find(key); it != entries_.end()) entries_.erase(it);
  // Recorded even when the key is not in memory, because the file may hold a row for it that
  // loading rejected.
  pending_.insert_or_assign(std::string(key), std::nullopt);
}

void KeyValueStore::DeleteAll() {
  entries_.clear();
  // The wipe covers earlier changes, so they are dropped. Later ones are still written after it:
  // Put a, DeleteAll, Put b leaves only b in the file.
  pending_.clear();
  clearAll_ = true;
}

KeyValueStore::SaveBatch::~SaveBatch() {
  // With two nested batches the inner one takes the count from 2 to 1 and does nothing; the outer
  // one reaches 0 and saves. The count must be 0 by then, or Save would only note the request
  // again.
  if (--store_.batches_ == 0 && store_.saveWanted_) {
    store_.saveWanted_ = false;
    store_.Save();
  }
}

bool KeyValueStore::Save() {
  if (batches_ > 0) {
    saveWanted_ = true;
    return true;
  }
  if (!HasUnsavedChanges()) return true;
  if (!db_) {
    Log::Error("Key/value store " + file_.string() + " is not open; the changes are kept for this run only");
    return false;
  }
  // IMMEDIATE takes the write lock at the start, so waiting for another connection's write happens
  // here, before any row is changed.
  if (!Exec("BEGIN IMMEDIATE")) {
    Log::Error("Key/value store save failed: " + std::string(sqlite3_errmsg(db_)));
    return false;
  }
  if (!WritePending() || !Exec("COMMIT")) {
    // Read before the ROLLBACK, which would replace the message. pending_ and clearAll_ stay as
    // they are, so the next Save tries the whole set again.
    Log::Error("Key/value store save failed: " + std::string(sqlite3_errmsg(db_)));
    Exec("ROLLBACK");
    return false;
  }
  pending_.clear();
  clearAll_ = false;
  return true;
}

bool KeyValueStore::WritePending() {
  // The wipe has to precede the inserts, or it would delete the rows just written.
  if (clearAll_ && !Exec("DELETE FROM entries")) return false;
  Statement put(db_, "INSERT OR REPLACE INTO entries (key, kind, value) VALUES (?1, ?2, ?3)");
  Statement erase(db_, "DELETE FROM entries WHERE key = ?1");
  if (!put || !erase) return false;
  for (const auto& [key, change] : pending_) {
    sqlite3_stmt* s = change ? put.stmt : erase.stmt;
    // Both statements are reused across keys, and SQLite refuses new bindings on a stepped
    // statement until it is reset.
    sqlite3_reset(s);
    // SQLITE_STATIC makes SQLite use the bytes in place. They belong to pending_, which does not
    // change during this loop.
    sqlite3_bind_text(s, 1, key.data(), int(key.size()), SQLITE_STATIC);
    if (change) {
      if (const auto* i = std::get_if<int32_t>(&*change)) {
        sqlite3_bind_int(s, 2, kInt);
        sqlite3_bind_int(s, 3, *i);
      } else if (const auto* f = std::get_if<float>(&*change)) {
        sqlite3_bind_int(s, 2, kFloat);
        sqlite3_bind_double(s, 3, *f);
      } else {
        const std::string& text = std::get<std::string>(*change);
        sqlite3_bind_int(s, 2, kString);
        sqlite3_bind_text(s, 3, text.data(), int(text.size()), SQLITE_STATIC);
      }
    }
    if (sqlite3_step(s) != SQLITE_DONE) return false;
  }
  return true;
}

namespace {
std::unique_ptr<KeyValueStore>& ProgramStore() {
  static std::unique_ptr<KeyValueStore> store;
  return store;
}
}  // namespace

KeyValueStore& Store() {
  auto& store = ProgramStore();
  // The path is fixed here, so a later SetDataDirectory has no effect until CloseStore has dropped
  // this instance.
  if (!store) store = std::make_unique<KeyValueStore>(DataDirectory() / "store.sqlite");
  return *store;
}

void CloseStore() {
  auto& store = ProgramStore();
  if (!store) return;
  store->Save();
  store.reset();
}

}  // namespace engine
