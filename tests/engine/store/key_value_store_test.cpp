#include "engine/store/key_value_store.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "engine/core/log.h"
#include "engine/store/data_directory.h"

namespace {

using namespace engine;

class KeyValueStoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/hexpop-store-XXXXXX";
    dir_ = mkdtemp(pattern);
    file_ = dir_ / "store.sqlite";
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }

  std::filesystem::path dir_, file_;
};

TEST_F(KeyValueStoreTest, SavedEntriesOfEveryKindComeBackAfterReopening) {
  {
    KeyValueStore store(file_);
    store.SetInt("coins", 350);
    store.SetFloat("volume", 0.25f);
    store.SetString("name", "Ünïcode \"quoted\"");
    store.SetString("empty", "");
    ASSERT_TRUE(store.Save());
  }
  KeyValueStore store(file_);
  EXPECT_EQ(store.GetInt("coins"), 350);
  EXPECT_EQ(store.GetFloat("volume"), 0.25f);
  EXPECT_EQ(store.GetString("name"), "Ünïcode \"quoted\"");
  EXPECT_TRUE(store.Has("empty"));
  EXPECT_EQ(store.GetString("empty", "fallback"), "");
}

TEST_F(KeyValueStoreTest, MissingKeysAndOtherKindsGiveTheFallback) {
  KeyValueStore store(file_);
  store.SetInt("n", 5);
  EXPECT_EQ(store.GetInt("absent", 7), 7);
  EXPECT_EQ(store.GetFloat("n", 1.5f), 1.5f);
  EXPECT_EQ(store.GetString("n", "x"), "x");
  EXPECT_FALSE(store.Has("absent"));
}

TEST_F(KeyValueStoreTest, ChangesAfterTheLastSaveAreNotWritten) {
  {
    KeyValueStore store(file_);
    store.SetInt("a", 1);
    store.SetInt("b", 2);
    ASSERT_TRUE(store.Save());
    store.SetInt("a", 10);
    store.Delete("b");
    store.SetInt("c", 3);
    EXPECT_TRUE(store.HasUnsavedChanges());
  }
  KeyValueStore store(file_);
  EXPECT_EQ(store.GetInt("a"), 1);
  EXPECT_EQ(store.GetInt("b"), 2);
  EXPECT_FALSE(store.Has("c"));
}

TEST_F(KeyValueStoreTest, DeleteAndDeleteAllAreWrittenBySave) {
  {
    KeyValueStore store(file_);
    store.SetInt("a", 1);
    store.SetInt("b", 2);
    store.Save();
    store.Delete("a");
    store.Save();
  }
  {
    KeyValueStore store(file_);
    EXPECT_FALSE(store.Has("a"));
    EXPECT_TRUE(store.Has("b"));
    store.DeleteAll();
    store.SetInt("after", 9);  // written after the clearing, so it survives it
    store.Save();
  }
  KeyValueStore store(file_);
  EXPECT_FALSE(store.Has("b"));
  EXPECT_EQ(store.GetInt("after"), 9);
}

// Rounds of a child process that saves generation after generation, each
// writing the same number under many keys of every kind, killed at an
// arbitrary moment, most likely inside a save. After every kill the store
// opens without complaint and holds one complete generation, no older than
// the last one the child reported saved; the next child goes on from there.
TEST_F(KeyValueStoreTest, AProcessKilledDuringSavesLeavesTheLastCompleteSave) {
  constexpr int kKeys = 300, kRounds = 25;
  std::srand(unsigned(::getpid()));
  int reported = 0;
  for (int round = 0; round < kRounds; ++round) {
    int saved[2];
    ASSERT_EQ(pipe(saved), 0);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      close(saved[0]);
      KeyValueStore store(file_);
      for (int generation = store.GetInt("key0") + 1;; ++generation) {
        for (int k = 0; k < kKeys; ++k) store.SetInt("key" + std::to_string(k), generation);
        store.SetFloat("float", float(generation));
        store.SetString("text", std::to_string(generation));
        if (!store.Save()) _exit(3);
        if (write(saved[1], &generation, sizeof generation) != sizeof generation) _exit(4);
      }
    }
    close(saved[1]);
    // Let the child finish one to four saves, then kill it wherever it is.
    for (int n = 1 + std::rand() % 4; n > 0; --n) ASSERT_EQ(read(saved[0], &reported, sizeof reported), ssize_t(sizeof reported));
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    close(saved[0]);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the child ended by itself, status " << status;

    LogCapture log;
    KeyValueStore store(file_);
    ASSERT_FALSE(log.Contains("cannot be used")) << "round " << round;
    int generation = store.GetInt("key0");
    ASSERT_GE(generation, reported) << "round " << round;
    for (int k = 0; k < kKeys; ++k) ASSERT_EQ(store.GetInt("key" + std::to_string(k)), generation) << "key" << k;
    ASSERT_EQ(store.GetFloat("float"), float(generation));
    ASSERT_EQ(store.GetString("text"), std::to_string(generation));
  }
}

// Rows another tool may have written: a NULL key (TEXT PRIMARY KEY allows it)
// and values that do not fit their kind. Each is skipped with a log line; the
// rest of the store is read.
TEST_F(KeyValueStoreTest, RowsThatDoNotFitAreSkippedWithALogLine) {
  {
    KeyValueStore store(file_);
    store.SetInt("coins", 350);
    ASSERT_TRUE(store.Save());
  }
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(file_.c_str(), &db), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(db,
                         "INSERT INTO entries VALUES (NULL, 0, 5);"
                         "INSERT INTO entries VALUES ('level', 0, x'0102');"
                         "INSERT INTO entries VALUES ('volume', 1, 'loud');"
                         "INSERT INTO entries VALUES ('name', 2, x'41');",
                         nullptr, nullptr, nullptr),
            SQLITE_OK);
  sqlite3_close(db);

  LogCapture log;
  KeyValueStore store(file_);
  EXPECT_EQ(store.GetInt("coins"), 350);
  EXPECT_TRUE(log.Contains("1 row without a key was skipped"));
  EXPECT_TRUE(log.Contains("\"level\" holds a blob where a number is stored"));
  EXPECT_TRUE(log.Contains("\"volume\" holds a text where a number is stored"));
  EXPECT_EQ(store.GetInt("level", 7), 7);
  EXPECT_EQ(store.GetFloat("volume", 0.5f), 0.5f);
  EXPECT_EQ(store.GetString("name"), "A");
  store.SetInt("level", 3);  // written over the bad row
  ASSERT_TRUE(store.Save());
  EXPECT_EQ(KeyValueStore(file_).GetInt("level"), 3);
}

TEST_F(KeyValueStoreTest, AnUnusableFileIsLoggedAndTheStoreLivesInMemory) {
  LogCapture log;
  std::filesystem::create_directories(file_);  // a directory where the file should be
  KeyValueStore store(file_);
  EXPECT_TRUE(log.Contains("cannot be used"));
  store.SetInt("coins", 4);
  EXPECT_EQ(store.GetInt("coins"), 4);
  EXPECT_FALSE(store.Save());
  EXPECT_TRUE(store.HasUnsavedChanges());
}

TEST_F(KeyValueStoreTest, TheProgramStoreLivesInTheDataDirectoryAndIsSavedWhenClosed) {
  SetDataDirectory(dir_);
  CloseStore();
  Store().SetString("FirstVersion", "0.1.0");
  CloseStore();
  EXPECT_TRUE(std::filesystem::exists(dir_ / "store.sqlite"));
  EXPECT_EQ(Store().GetString("FirstVersion"), "0.1.0");
  CloseStore();
  SetDataDirectory({});
}

TEST(DataDirectoryTest, FollowsXdgDataHomeUnlessOverridden) {
  char pattern[] = "/tmp/hexpop-xdg-XXXXXX";
  std::filesystem::path xdg = mkdtemp(pattern);
  const char* old = std::getenv("XDG_DATA_HOME");
  std::string saved = old ? old : "";
  setenv("XDG_DATA_HOME", xdg.c_str(), 1);
  EXPECT_EQ(DataDirectory(), xdg / "hexpop");
  EXPECT_TRUE(std::filesystem::is_directory(xdg / "hexpop"));
  SetDataDirectory(xdg / "override");
  EXPECT_EQ(DataDirectory(), xdg / "override");
  SetDataDirectory({});
  std::string home = std::getenv("HOME") ? std::getenv("HOME") : "";
  setenv("HOME", (xdg / "home").c_str(), 1);
  setenv("XDG_DATA_HOME", "relative/path", 1);  // invalid by the XDG rules: ignored
  EXPECT_EQ(DataDirectory(), xdg / "home" / ".local" / "share" / "hexpop");
  setenv("HOME", home.c_str(), 1);
  if (old) setenv("XDG_DATA_HOME", saved.c_str(), 1); else unsetenv("XDG_DATA_HOME");
  std::filesystem::remove_all(xdg);
}

}  // namespace
