/*
 * Checks the cache that ResourcesMgr keeps in front of the engine's resource loading: one entry
 * per path, whether found or missing, shared by synchronous and asynchronous loads. A loader for a
 * small test type counts its calls, so a test can tell a cached answer from a new load.
 * Asynchronous loads finish when the scheduler ticks, which the tests do by hand through Frame.
 */
#include "state/resources_mgr.h"

#include <stdexcept>

#include "engine/scene/scene_manager.h"
#include "engine/scene/world.h"
#include "engine/tasks/scheduler.h"
#include "state_fixture.h"

namespace {

using namespace hexpop;

// An asset kind whose loads the tests count; a file holding "fail" throws.
class Counted : public engine::Resource {
 public:
  ENGINE_REFLECTED(Counted)
};
// Outside the fixture because the loader is registered once for the suite, while each test has its
// own fixture object. SetUp puts it back to 0.
int loads = 0;

class ResourcesMgrTest : public hexpop::state_testing::StateTest {
 protected:
  static void SetUpTestSuite() {
    StateTest::SetUpTestSuite();
    engine::Reflection().Class<Counted>("Counted", engine::Assembly::Engine).Base<engine::Resource>();
    engine::Resources::RegisterLoader<Counted>({".cnt"}, [](const std::filesystem::path& file) {
      ++loads;
      // Just the first character is looked at. An empty file gives end-of-file here and loads
      // normally.
      if (std::ifstream(file).get() == 'f') throw std::runtime_error("broken asset");
      return std::make_shared<Counted>();
    });
  }
  void SetUp() override {
    StateTest::SetUp();
    UseTestAssets();
    engine::Scheduler::Get().Reset();
    loads = 0;
  }
  // Advances the frame count and runs the scheduler once, which is enough to complete the loads
  // started before it.
  void Frame() {
    time_.frameCount++;
    engine::Scheduler::Get().Tick(time_);
  }
  engine::Time time_;
};

TEST_F(ResourcesMgrTest, APathIsLoadedOnceAndKeptForTheRun) {
  WriteAsset("Sprites/ball.cnt", "");
  auto first = ResourcesMgr::Load<Counted>("Sprites/ball");
  ASSERT_TRUE(first);
  // Drops the test's own reference, so the cache alone keeps the asset alive through the unload
  // below.
  first.reset();
  engine::Resources::UnloadUnusedAssets();  // what every scene load does
  auto second = ResourcesMgr::Load<Counted>("Sprites/ball");
  EXPECT_TRUE(second);
  EXPECT_EQ(loads, 1);
}

// The failed lookup is stored as a null entry. The file written afterwards is therefore not found
// until the cache is cleared, and the loader is never called.
TEST_F(ResourcesMgrTest, AMissingPathStaysMissing) {
  EXPECT_EQ(ResourcesMgr::Load("Sprites/late"), nullptr);
  WriteAsset("Sprites/late.cnt", "");
  EXPECT_EQ(ResourcesMgr::Load("Sprites/late"), nullptr);
  auto async = ResourcesMgr::LoadAsync("Sprites/late");
  ASSERT_TRUE(async.IsCompleted()) << "a cached entry answers at once";
  EXPECT_EQ(async.Result(), nullptr);
  EXPECT_EQ(loads, 0);
}

// Entries are kept by path without the kind. Once the text holds "Sprites/icon", asking for a
// Counted gives null and does not try the .cnt file.
TEST_F(ResourcesMgrTest, AnEntryOfAnotherKindGivesNull) {
  WriteAsset("Sprites/icon.txt", "text");
  WriteAsset("Sprites/icon.cnt", "");
  EXPECT_TRUE(ResourcesMgr::Load<engine::TextAsset>("Sprites/icon"));
  EXPECT_EQ(ResourcesMgr::Load<Counted>("Sprites/icon"), nullptr);
  EXPECT_EQ(loads, 0);
}

TEST_F(ResourcesMgrTest, AsynchronousLoadsOfOnePathShareOneLoad) {
  WriteAsset("Prefabs/ball_bomb.cnt", "");
  auto a = ResourcesMgr::LoadAsync<Counted>("Prefabs/ball_bomb");
  auto b = ResourcesMgr::LoadAsync<Counted>("Prefabs/ball_bomb");
  EXPECT_FALSE(a.IsCompleted());
  EXPECT_FALSE(b.IsCompleted());
  Frame();
  ASSERT_TRUE(a.IsCompleted() && b.IsCompleted());
  ASSERT_TRUE(a.Result());
  EXPECT_EQ(a.Result(), b.Result());
  EXPECT_EQ(loads, 1);
  EXPECT_TRUE(ResourcesMgr::loadingQueue.empty());
  EXPECT_EQ(ResourcesMgr::Load<Counted>("Prefabs/ball_bomb"), a.Result());
}

TEST_F(ResourcesMgrTest, ASynchronousLoadDuringAnAsynchronousOneKeepsTheFirstEntry) {
  WriteAsset("Data/clash.txt", "text");
  WriteAsset("Data/clash.cnt", "");
  auto async = ResourcesMgr::LoadAsync<Counted>("Data/clash");
  // Completes at once and fills the entry while the asynchronous load is still waiting. When that
  // one finishes in Frame, it finds the path taken and leaves the entry alone.
  auto text = ResourcesMgr::Load<engine::TextAsset>("Data/clash");
  ASSERT_TRUE(text);
  Frame();
  ASSERT_TRUE(async.IsCompletedSuccessfully()) << "the clash does not fail the waiters";
  EXPECT_EQ(async.Result(), nullptr) << "the waiter gets the first entry, a text, as its kind";
  EXPECT_EQ(ResourcesMgr::caches.at("Data/clash"), text);
  EXPECT_TRUE(ResourcesMgr::loadingQueue.empty());
}

TEST_F(ResourcesMgrTest, AFailedAsynchronousLoadReachesEveryWaiter) {
  WriteAsset("Prefabs/broken.cnt", "fail");
  // The loader's exception is not thrown from this call. It is kept in the task and comes out of
  // Result, for both waiters.
  auto a = ResourcesMgr::LoadAsync("Prefabs/broken");
  auto b = ResourcesMgr::LoadAsync("Prefabs/broken");
  Frame();
  ASSERT_TRUE(a.IsFaulted());
  ASSERT_TRUE(b.IsFaulted());
  EXPECT_THROW(a.Result(), std::runtime_error);
  EXPECT_THROW(b.Result(), std::runtime_error);
  EXPECT_TRUE(ResourcesMgr::loadingQueue.empty());
  EXPECT_FALSE(ResourcesMgr::caches.contains("Prefabs/broken")) << "a failure is not remembered as missing";
}

TEST_F(ResourcesMgrTest, EverySceneLoadReleasesAssetsNothingHolds) {
  WriteAsset("Sprites/loose.cnt", "");
  WriteAsset("Scenes/next.json", "{\"roots\": []}");
  engine::SceneManager::Reset();
  ResourcesMgr::Initialize();
  // Drops unheld assets left from before, so that the live count below reflects the two loaded
  // here.
  engine::Resources::UnloadUnusedAssets();
  WriteAsset("Sprites/other.cnt", "");
  ResourcesMgr::Load<Counted>("Sprites/loose");
  engine::Resources::Load<Counted>("Sprites/other");  // nobody keeps it
  engine::SceneManager::LoadScene("next");
  // The load requested above is carried out by the end of this call, and with it the release of
  // unheld assets.
  engine::SceneManager::EndOfFrame();
  // The one left is "loose", held by the cache; "other" was loaded past the cache and is gone.
  EXPECT_EQ(engine::Resources::liveAssetCount(), 1u);
  EXPECT_TRUE(ResourcesMgr::Load<Counted>("Sprites/loose")) << "cached assets stay";
  // One load for each of the two files: the repeated request for "loose" came from the cache.
  EXPECT_EQ(loads, 2);
  engine::SceneManager::Reset();
  engine::World::Get().Reset();
}

}  // namespace
