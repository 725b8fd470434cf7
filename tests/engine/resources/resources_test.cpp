/*
 * Checks how an asset path without an extension becomes a shared object: which root and extension
 * win, which paths are refused, and how long a loaded asset is kept. Each test writes small files
 * into its own temporary folder, where "assets" is searched before "generated", and then loads
 * them by path. A fake asset kind with a counting loader shows when a file is really loaded and
 * when the kept object is handed out again. The roots must be set before a load and cleared, with
 * unused assets released, before the folder goes.
 */
#include "engine/resources/resources.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <fstream>

#include "engine/core/log.h"
#include "engine/tasks/scheduler.h"

namespace {

using namespace engine;

// A kind of asset only these tests load, from ".fake" files.
class FakeSprite : public Resource {
 public:
  ENGINE_REFLECTED(FakeSprite)
};

// Raised by the fake loader on each run and set back to 0 before each test, so a test can tell a
// fresh load from a shared one.
int fakeLoads = 0;

class ResourcesTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    Reflection().Class<FakeSprite>("FakeSprite", Assembly::Engine).Base<Resource>();
    // The loader never opens its file, so an empty ".fake" file is enough for a test.
    Resources::RegisterLoader<FakeSprite>({".fake"}, [](const std::filesystem::path&) {
      ++fakeLoads;
      return std::make_shared<FakeSprite>();
    });
  }
  void SetUp() override {
    // A writable array, not a pointer to a literal: mkdtemp replaces the six X characters in
    // place.
    char pattern[] = "/tmp/hexpop-res-XXXXXX";
    dir_ = mkdtemp(pattern);
    Resources::SetRoots({dir_ / "assets", dir_ / "generated"});
    fakeLoads = 0;
  }
  void TearDown() override {
    // Assets kept by path are released here, so that the next test cannot be handed one that came
    // from this test's folder.
    Resources::SetRoots({});
    Resources::UnloadUnusedAssets();
    std::filesystem::remove_all(dir_);
  }
  void Write(const std::filesystem::path& relative, std::string_view bytes) {
    std::filesystem::create_directories((dir_ / relative).parent_path());
    // The stream is a temporary: it is flushed and closed at the end of the statement, so a load
    // right after sees the whole file. Binary mode keeps "\r\n" as written.
    std::ofstream(dir_ / relative, std::ios::binary) << bytes;
  }

  std::filesystem::path dir_;
};

TEST_F(ResourcesTest, TextAssetsKeepTheirRawBytes) {
  // The length is given because the text holds a zero byte: without it the string would stop after
  // 21 characters. The 24 bytes are the 23 written ones and the literal's own closing zero.
  Write("assets/Data/items.csv", std::string("id,sprite\r\nbomb,\"b\"\r\n\0x", 24));
  auto text = Resources::Load<TextAsset>("Data/items");
  ASSERT_TRUE(text);
  EXPECT_EQ(text->text(), std::string("id,sprite\r\nbomb,\"b\"\r\n\0x", 24));
  EXPECT_EQ(text->path(), "Data/items");
}

TEST_F(ResourcesTest, MissingPathsAndPathsOfAnotherKindGiveNull) {
  Write("assets/Sprites/ball_01.fake", "");
  EXPECT_EQ(Resources::Load("Sprites/none"), nullptr);
  EXPECT_EQ(Resources::Load<TextAsset>("Sprites/ball_01"), nullptr);
  EXPECT_TRUE(Resources::Load<FakeSprite>("Sprites/ball_01"));
  // Asked for without a type, the asset comes back as its base class; the cast shows that the real
  // type was made.
  EXPECT_TRUE(std::dynamic_pointer_cast<FakeSprite>(Resources::Load("Sprites/ball_01")));
}

TEST_F(ResourcesTest, ShippedAssetsComeBeforeGeneratedOnes) {
  Write("assets/Data/x.txt", "shipped");
  Write("generated/Data/x.txt", "generated");
  Write("generated/Data/y.json", "only generated");
  EXPECT_EQ(Resources::Load<TextAsset>("Data/x")->text(), "shipped");
  EXPECT_EQ(Resources::Load<TextAsset>("Data/y")->text(), "only generated");
}

TEST_F(ResourcesTest, ExtensionsAreTriedInOrder) {
  Write("assets/Data/t.json", "json");
  Write("assets/Data/t.csv", "csv");
  // Both files answer to "Data/t"; the .csv wins although the .json was written first.
  EXPECT_EQ(Resources::Load<TextAsset>("Data/t")->text(), "csv");
  EXPECT_EQ(Resources::FindFile("Data/t"), dir_ / "assets/Data/t.csv");
}

TEST_F(ResourcesTest, PathsOutsideTheRootsAreRefused) {
  Write("secret.txt", "no");
  LogCapture log;
  // "Data/../../secret" starts inside the root but climbs out: the first ".." undoes "Data", the
  // second reaches the folder above, where secret.txt does exist.
  for (const char* path : {"../secret", "/etc/passwd", "Data/../../secret", ""}) {
    EXPECT_EQ(Resources::Load(path), nullptr) << path;
  }
  EXPECT_EQ(log.Count(LogLevel::Error), 4u);
  EXPECT_TRUE(log.Contains("Resource path refused: '../secret'"));
}

TEST_F(ResourcesTest, ALoadedAssetIsSharedUntilReleasedWhenNobodyHoldsIt) {
  Write("assets/Sprites/s.fake", "");
  Write("assets/Sprites/held.fake", "");
  auto held = Resources::Load<FakeSprite>("Sprites/held");
  auto first = Resources::Load<FakeSprite>("Sprites/s");
  first.reset();
  EXPECT_TRUE(Resources::Load<FakeSprite>("Sprites/s"));
  // One load for "held" and one for "s"; asking for "s" again after the reset did not run the
  // loader.
  EXPECT_EQ(fakeLoads, 2) << "kept by the loader until released";
  Resources::UnloadUnusedAssets();
  EXPECT_EQ(Resources::liveAssetCount(), 1u) << "only the held one stays";
  EXPECT_EQ(Resources::Load<FakeSprite>("Sprites/held"), held);
  held.reset();
  Resources::UnloadUnusedAssets();
  EXPECT_EQ(Resources::liveAssetCount(), 0u);
  Resources::Load<FakeSprite>("Sprites/s");
  // The third load: "s" was released by the first unload, so it has to be made anew.
  EXPECT_EQ(fakeLoads, 3);
}

TEST_F(ResourcesTest, AnAsynchronousLoadCompletesInALaterTick) {
  Write("assets/Data/a.txt", "async");
  Scheduler::Get().Reset();
  // The file is there already, yet the task must not be complete on return; the tick below
  // finishes it.
  auto task = Resources::LoadAsync<TextAsset>("Data/a");
  EXPECT_FALSE(task.IsCompleted());
  Time time;
  time.frameCount = 1;
  Scheduler::Get().Tick(time);
  ASSERT_TRUE(task.IsCompleted());
  ASSERT_TRUE(task.Result());
  EXPECT_EQ(task.Result()->text(), "async");
}

}  // namespace
