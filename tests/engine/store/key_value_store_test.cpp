#include "engine/store/key_value_store.h"

#include <gtest/gtest.h>
#include <signal.h>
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

// A child process saves generation after generation, each writing the same
// number under many keys, and is killed at an arbitrary moment, most likely
// inside a save. The reopened store must hold one complete generation.
TEST_F(KeyValueStoreTest, AProcessKilledDuringSavesLeavesTheLastCompleteSave) {
  constexpr int kKeys = 300;
  int ready[2];
  ASSERT_EQ(pipe(ready), 0);
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    close(ready[0]);
    KeyValueStore store(file_);
    for (int generation = 1;; ++generation) {
      for (int k = 0; k < kKeys; ++k) store.SetInt("key" + std::to_string(k), generation);
      if (!store.Save()) _exit(3);
      if (generation == 3) {
        store.SetInt("unsaved", 1);  // never saved: the next Save writes it, but never before generation 4
        if (write(ready[1], "r", 1) != 1) _exit(4);
      }
    }
  }
  close(ready[1]);
  char c;
  ASSERT_EQ(read(ready[0], &c, 1), 1);
  kill(child, SIGKILL);
  int status = 0;
  waitpid(child, &status, 0);
  close(ready[0]);
  ASSERT_TRUE(WIFSIGNALED(status)) << "the child ended by itself, status " << status;

  KeyValueStore store(file_);
  int generation = store.GetInt("key0");
  EXPECT_GE(generation, 3);
  for (int k = 0; k < kKeys; ++k) ASSERT_EQ(store.GetInt("key" + std::to_string(k)), generation) << "key" << k;
  EXPECT_EQ(store.Has("unsaved"), generation >= 4);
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
