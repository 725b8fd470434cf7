/*
 * Runs scene loads through a real frame loop and checks when scenes are replaced, woken and
 * announced. A load is only a request: the work is done at the end of a frame, so a test asks,
 * runs a frame and then looks. Witness components and a sceneLoaded handler write to one shared
 * journal, which makes the order of destroying, waking and notifying visible as a list of lines.
 * The scene files are written to a temporary resource root by the fixture.
 */
#include "engine/scene/scene_manager.h"

#include <gtest/gtest.h>

#include "support/engine_reset.h"

#include "engine/core/log.h"
#include "engine/loop/frame_loop.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "engine/scene/world.h"
#include "engine/tasks/scheduler.h"
#include "engine/tween/tween_manager.h"
#include "engine/scene/temp_assets.h"

namespace {

using namespace engine;

std::vector<std::string> journal;

// Notes its Awake and OnDestroy under its object's name.
struct Witness : Component {
  ENGINE_REFLECTED(Witness)
  Ref<GameObject> buddy;
  void Awake() override { journal.push_back(gameObject()->name() + ":Awake"); }
  void OnDestroy() override { journal.push_back(gameObject()->name() + ":OnDestroy"); }
};

class SceneManagerTest : public ::testing::Test {
 protected:
  // The journal is cleared after the two resets, so that lines noted while they clean up do not
  // reach the test.
  SceneManagerTest() : loop_(0.1) {
    World::Get().Reset();
    SceneManager::Reset();
    journal.clear();
    // A static, so the type is registered once for the whole run; the comma expression only gives
    // it a value to hold. Without the registered field, "buddy" in the scene file could not be
    // set.
    static bool registered = (Reflection().Class<Witness>("Witness", Assembly::Engine).Field("buddy", &Witness::buddy), true);
    (void)registered;
    // The reference points forward, to an object under a root that the file lists after the one
    // holding the reference.
    assets_.Write("Scenes/map.json", R"({"roots": [
        { "name": "Map", "components": [ { "type": "Witness", "fields": { "buddy": { "$ref": "Camera/Lens" } } } ] },
        { "name": "Camera", "children": [ { "name": "Lens" } ] } ]})");
    assets_.Write("Scenes/game.json", R"({"roots": [ { "name": "Board", "components": [ { "type": "Witness" } ] } ]})");
    loads_ = SceneManager::sceneLoaded().Subscribe(
        [](Scene* s, LoadSceneMode mode) {
          journal.push_back("loaded " + s->name() + (mode == LoadSceneMode::Single ? " single" : " additive"));
        });
  }
  // The loop is shut down while the engine state still stands. The members go after this body, in
  // reverse order, so the asset folder is removed last.
  ~SceneManagerTest() override {
    loop_.Shutdown();
    engine::testing::ResetEngineState();
  }
  // Hands over the lines and leaves the journal empty, so each check sees just what happened since
  // the one before.
  std::vector<std::string> Take() { return std::exchange(journal, {}); }

  engine::testing::TempAssets assets_;
  FrameLoop loop_;
  EventHandle loads_ = 0;
};

using Lines = std::vector<std::string>;

TEST_F(SceneManagerTest, ALoadReplacesTheScenesAtTheEndOfTheFrameAndKeepsKeptObjects) {
  GameObject* kept = GameObject::Create("Kept");
  kept->AddComponent<Witness>();
  kept->DontDestroyOnLoad();
  GameObject::Create("Old")->AddComponent<Witness>();
  // Drops the Awake lines of the two objects made above.
  Take();

  SceneManager::LoadScene("map");
  EXPECT_EQ(SceneManager::activeSceneName(), "Untitled") << "nothing happens before the end of the frame";
  loop_.RunFrame();
  // The old scene is destroyed before the new one wakes, and handlers are told once the new
  // objects are awake. "Kept" has no line: it was neither destroyed nor woken again.
  EXPECT_EQ(Take(), (Lines{"Old:OnDestroy", "Map:Awake", "loaded map single"}));
  EXPECT_EQ(SceneManager::activeSceneName(), "map");
  Scene* map = SceneManager::GetActiveScene();
  ASSERT_EQ(map->roots().size(), 2u);
  EXPECT_EQ(map->roots()[0]->name(), "Map");
  EXPECT_EQ(map->roots()[1]->name(), "Camera");
  EXPECT_EQ(map->roots()[0]->GetComponent<Witness>()->buddy.get(), map->roots()[1]->Find("Lens"))
      << "scene refs start at the scene's roots";

  SceneManager::LoadScene("game");
  loop_.RunFrame();
  EXPECT_EQ(Take(), (Lines{"Map:OnDestroy", "Board:Awake", "loaded game single"}));
  EXPECT_TRUE(Ref<GameObject>(kept));
  EXPECT_EQ(World::Get().scenes().size(), 2u) << "the game scene and the kept objects' scene";
}

TEST_F(SceneManagerTest, ABackgroundLoadHoldsItsObjectsBackUntilActivationIsAllowed) {
  auto load = SceneManager::LoadSceneAsync("game");
  // Set before a frame has run, so the load cannot activate its scene first.
  load->allowSceneActivation = false;
  bool completed = false;
  // The operation and the flag are parameters, not captures: the lambda object is gone at the end
  // of this statement while the coroutine is still suspended, and parameters live in the coroutine
  // itself.
  auto waiter = [](std::shared_ptr<AsyncOperation> op, bool& done) -> Task<> {
    co_await *op;
    done = true;
  }(load, completed);

  loop_.RunFrames(3);
  // Progress stops at 0.9 for as long as activation is held back; the last tenth comes with the
  // activation.
  EXPECT_FLOAT_EQ(load->progress(), 0.9f);
  EXPECT_FALSE(load->isDone());
  EXPECT_EQ(Take(), Lines{}) << "built, but nobody awake and no notification yet";
  EXPECT_EQ(SceneManager::activeSceneName(), "Untitled");
  Scene* held = World::Get().FindScene("game");
  ASSERT_NE(held, nullptr);
  EXPECT_FALSE(held->isActivated());
  EXPECT_FALSE(held->roots()[0]->activeInHierarchy());

  load->allowSceneActivation = true;
  loop_.RunFrame();
  EXPECT_EQ(Take(), (Lines{"Board:Awake", "loaded game single"}));
  EXPECT_TRUE(load->isDone());
  EXPECT_FLOAT_EQ(load->progress(), 1.f);
  EXPECT_EQ(SceneManager::activeSceneName(), "game");
  // Two more frames give the waiting coroutine time to resume, and would show a second
  // notification if there were one.
  loop_.RunFrames(2);
  EXPECT_TRUE(completed);
  EXPECT_EQ(Take(), Lines{}) << "the notification fires once";
}

TEST_F(SceneManagerTest, AnAdditiveLoadKeepsTheActiveScene) {
  SceneManager::LoadScene("map");
  SceneManager::LoadScene("game", LoadSceneMode::Additive);
  loop_.RunFrame();
  // Two requests in one frame are both carried out at its end, in the order they were made.
  EXPECT_EQ(Take(), (Lines{"Map:Awake", "loaded map single", "Board:Awake", "loaded game additive"}));
  EXPECT_EQ(SceneManager::activeSceneName(), "map");
  EXPECT_NE(World::Get().FindScene("game"), nullptr);
}

TEST_F(SceneManagerTest, AMissingOrBrokenSceneFileGivesAnEmptySceneOfThatName) {
  assets_.Write("Scenes/torn.json", R"({"roots": [ { "name": )");
  for (const char* name : {"nowhere", "torn"}) {
    LogCapture log;
    SceneManager::LoadScene(name);
    loop_.RunFrame();
    EXPECT_EQ(SceneManager::activeSceneName(), name);
    EXPECT_TRUE(SceneManager::GetActiveScene()->roots().empty());
    // The broken file logs two errors, the absent one a single error. One side is a std::string so
    // that the text is compared, not two addresses.
    EXPECT_EQ(log.Count(LogLevel::Error), name == std::string("torn") ? 2u : 1u) << name;
    // Handlers are told of the empty scene just as of a good one.
    EXPECT_EQ(Take(), Lines{"loaded " + std::string(name) + " single"});
  }
}

TEST_F(SceneManagerTest, ALoadAskedForByTheNotificationWaitsForTheNextEndOfFrame) {
  SceneManager::sceneLoaded().Subscribe([](Scene* s, LoadSceneMode) {
    if (s->name() == "map") SceneManager::LoadScene("game");
  });
  loop_.Start();
  SceneManager::LoadScene("map");
  loop_.RunFrame();
  // "game" was asked for while this frame's loads were being carried out; had it joined them, it
  // would be active already.
  EXPECT_EQ(SceneManager::activeSceneName(), "map");
  loop_.RunFrame();
  EXPECT_EQ(SceneManager::activeSceneName(), "game");
  EXPECT_EQ(Take(), (Lines{"Map:Awake", "loaded map single", "Map:OnDestroy", "Board:Awake", "loaded game single"}));
}

TEST_F(SceneManagerTest, AHandlerMayUnsubscribeWhileTheNotificationRuns) {
  int calls = 0;
  EventHandle self = 0;
  // Captured by reference because the handle gets its value only after Subscribe has returned; a
  // copy would still hold 0.
  self = SceneManager::sceneLoaded().Subscribe([&](Scene*, LoadSceneMode) {
    ++calls;
    SceneManager::sceneLoaded().Unsubscribe(self);
    SceneManager::sceneLoaded().Unsubscribe(loads_);
  });
  SceneManager::LoadScene("map");
  SceneManager::LoadScene("game");
  loop_.RunFrame();
  EXPECT_EQ(calls, 1);
  // "Board:Awake" has no "loaded game" line after it: both handlers were gone by the second load
  // of the same frame.
  EXPECT_EQ(Take(), (Lines{"Map:Awake", "loaded map single", "Map:OnDestroy", "Board:Awake"}))
      << "a handler removed during a notification misses only later ones";
}

}  // namespace
