#pragma once
// The persistent key/value store: int, float and string entries by key, kept
// in memory and written to an SQLite file by an explicit Save.
//
// A save is one transaction, so the file always holds the state of the last
// completed save: a crash or a kill between saves loses only the changes made
// since, never half of them. Changes not saved when the object goes away are
// dropped; the program saves at quit (CloseStore).
//
// Reads of a missing key, or of a key holding another kind of entry, give the
// caller's fallback.
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

struct sqlite3;

namespace engine {

class KeyValueStore {
 public:
  using Entry = std::variant<int32_t, float, std::string>;

  // Opens or creates the file. A file that cannot be opened or read is logged
  // and left untouched; the store then lives in memory for this run.
  explicit KeyValueStore(std::filesystem::path file);
  ~KeyValueStore();
  KeyValueStore(const KeyValueStore&) = delete;
  KeyValueStore& operator=(const KeyValueStore&) = delete;

  int32_t GetInt(std::string_view key, int32_t fallback = 0) const;
  float GetFloat(std::string_view key, float fallback = 0) const;
  std::string GetString(std::string_view key, std::string fallback = {}) const;
  void SetInt(std::string_view key, int32_t value) { Put(key, value); }
  void SetFloat(std::string_view key, float value) { Put(key, value); }
  void SetString(std::string_view key, std::string value) { Put(key, std::move(value)); }
  bool Has(std::string_view key) const;
  void Delete(std::string_view key);
  void DeleteAll();

  // Writes every change since the last save in one transaction. False (and
  // logged) when the file could not be written; the changes stay pending.
  // Inside a SaveBatch it only notes the request (and returns true).
  bool Save();
  bool HasUnsavedChanges() const { return clearAll_ || !pending_.empty(); }

  const std::filesystem::path& file() const { return file_; }

  // While one lives, Save() waits: the outermost batch saves once when it
  // ends, so changes that belong together (a purchase granted and marked
  // as granted) reach the file in one transaction or not at all.
  class SaveBatch {
   public:
    explicit SaveBatch(KeyValueStore& store) : store_(store) { ++store_.batches_; }
    ~SaveBatch();
    SaveBatch(const SaveBatch&) = delete;
    SaveBatch& operator=(const SaveBatch&) = delete;

   private:
    KeyValueStore& store_;
  };

 private:
  void Put(std::string_view key, Entry value);
  const Entry* Find(std::string_view key) const;
  bool Open();
  bool ReadAll();
  bool WritePending();
  bool Exec(const char* sql);

  std::filesystem::path file_;
  sqlite3* db_ = nullptr;
  std::map<std::string, Entry, std::less<>> entries_;
  // Changes since the last save: a value to write, or nullopt to delete.
  std::map<std::string, std::optional<Entry>, std::less<>> pending_;
  bool clearAll_ = false;
  int batches_ = 0;
  bool saveWanted_ = false;
};

// The program's store, DataDirectory()/"store.sqlite", opened on first use.
KeyValueStore& Store();
// Saves and closes the program's store (quit). The next Store() opens it
// again, in the data directory current at that time.
void CloseStore();

}  // namespace engine
