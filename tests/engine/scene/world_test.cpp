/*
 * Checks the order and timing of life-cycle calls on objects in a World. Recorder components write
 * each call they receive to a shared journal, and a test drives the world by hand, either a whole
 * frame through Frame() or only its end. It takes the journal after each step, so a list shows the
 * calls of that step alone. Destruction, delayed destruction, reparenting, scene unloading and
 * batched construction are checked the same way or through Ref handles, which test false once
 * their object is gone.
 */
#include "engine/scene/world.h"

#include <gtest/gtest.h>

#include "engine/core/reflection.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"

namespace {

using namespace engine;

std::vector<std::string> journal;

// Writes "name:Call" for every life-cycle call it receives.
struct Recorder : Component {
  ENGINE_REFLECTED(Recorder)
  std::string tag;
  // The default tag lets a Recorder be made without arguments, as tests with a single component
  // do.
  explicit Recorder(std::string t = "r") : tag(std::move(t)) {}
  void Note(const char* what) { journal.push_back(tag + ":" + what); }
  void Awake() override { Note("Awake"); }
  void OnEnable() override { Note("OnEnable"); }
  void Start() override { Note("Start"); }
  void Update() override { Note("Update"); }
  void LateUpdate() override { Note("LateUpdate"); }
  void OnDisable() override { Note("OnDisable"); }
  void OnDestroy() override { Note("OnDestroy"); }
  void OnBeforeTransformParentChanged() override { Note("BeforeParent"); }
  void OnTransformParentChanged() override { Note("AfterParent"); }
  void Ping() { Note("Ping"); }
};

class WorldTest : public ::testing::Test {
 protected:
  void SetUp() override {
    World::Get().Reset();
    // Cleared after the reset, so that calls made while old objects are taken down do not count
    // for this test.
    journal.clear();
    Reflection().Class<Recorder>("Recorder", Assembly::Engine).Method("Ping", &Recorder::Ping);
  }
  // One frame in the order the world needs: updates, late updates, then the end, where pending
  // destruction is carried out. It does not move the clock; a test that needs time calls SetTime.
  void Frame() {
    World::Get().RunUpdates();
    World::Get().RunLateUpdates();
    World::Get().EndOfFrame();
  }
  std::vector<std::string> Take() { return std::exchange(journal, {}); }
};

using Calls = std::vector<std::string>;

TEST_F(WorldTest, LifeCycleRunsInOrderOnASmallTree) {
  GameObject* root = GameObject::Create("root");
  root->AddComponent<Recorder>("a");
  GameObject* child = GameObject::Create("child", root);
  child->AddComponent<Recorder>("b");
  // Awake and OnEnable run inside AddComponent, so "a" is finished before "b" exists. Start is not
  // among them: it waits for the next frame.
  EXPECT_EQ(Take(), (Calls{"a:Awake", "a:OnEnable", "b:Awake", "b:OnEnable"}));
  Frame();
  // Each phase covers both components before the next begins, so "b" has started before "a" is
  // first updated.
  EXPECT_EQ(Take(), (Calls{"a:Start", "b:Start", "a:Update", "b:Update", "a:LateUpdate", "b:LateUpdate"}));
  root->SetActive(false);
  EXPECT_EQ(Take(), (Calls{"a:OnDisable", "b:OnDisable"}));
  Frame();
  EXPECT_EQ(Take(), Calls{});
  root->SetActive(true);
  child->GetComponent<Recorder>()->SetEnabled(false);
  Frame();
  // Switching on again repeats OnEnable but neither Awake nor Start. "b" was enabled along with
  // its parent and then disabled by itself, so it misses the updates.
  EXPECT_EQ(Take(), (Calls{"a:OnEnable", "b:OnEnable", "b:OnDisable", "a:Update", "a:LateUpdate"}));
}

TEST_F(WorldTest, AnInactiveObjectWakesOnItsFirstActivation) {
  GameObject* o = GameObject::Create("o");
  o->SetActive(false);
  o->AddComponent<Recorder>();
  Frame();
  // Even a whole frame does not wake a component whose object is inactive.
  EXPECT_EQ(Take(), Calls{});
  o->SetActive(true);
  EXPECT_EQ(Take(), (Calls{"r:Awake", "r:OnEnable"}));
}

TEST_F(WorldTest, DestroyTakesEffectAtTheEndOfTheFrameAndHandlesTestFalse) {
  GameObject* o = GameObject::Create("o");
  GameObject::Create("kid", o)->AddComponent<Recorder>("kid");
  Ref<GameObject> handle(o);
  Ref<Recorder> kid(o->Find("kid")->GetComponent<Recorder>());
  Take();
  World::Destroy(o);
  // Still true: Destroy only marks the object, and code later in the same frame may go on using
  // it.
  EXPECT_TRUE(handle);
  World::Get().EndOfFrame();
  EXPECT_FALSE(handle);
  EXPECT_FALSE(kid);
  // Destroying the parent takes the child along, and a component is disabled before it is
  // destroyed.
  EXPECT_EQ(Take(), (Calls{"kid:OnDisable", "kid:OnDestroy"}));
  EXPECT_EQ(World::Get().liveComponentCount(), 0u);
}

TEST_F(WorldTest, DelayedDestroyWaitsForGameTime) {
  Ref<GameObject> o(GameObject::Create("o"));
  World::Destroy(o.get(), 1.0f);
  World::Get().SetTime(0.9);
  World::Get().EndOfFrame();
  EXPECT_TRUE(o);
  // The delay of 1.0 is due at exactly 1.0, not only after it; at 0.9 the object was still alive.
  World::Get().SetTime(1.0);
  World::Get().EndOfFrame();
  EXPECT_FALSE(o);
}

TEST_F(WorldTest, ChildPathsSiblingOrderAndReparenting) {
  GameObject* sw = GameObject::Create("Switch");
  // Its name is the start of "BoxSecond1", so the lookup below also shows that whole names are
  // compared.
  GameObject::Create("BoxSecond", sw);
  GameObject* b1 = GameObject::Create("BoxSecond1", sw);
  b1->AddComponent<Recorder>("b1");
  GameObject* other = GameObject::Create("Other");
  other->transform().SetLocalPosition({5, 0, 0});
  Take();
  EXPECT_EQ(sw->Find("BoxSecond1"), b1);
  EXPECT_EQ(sw->Find("Nope/BoxSecond1"), nullptr);
  b1->SetAsFirstSibling();
  EXPECT_EQ(sw->child(0), b1);
  // With true the world position is kept: the object stays at x 0 under a parent at x 5, so its
  // local x becomes 0 - 5 = -5.
  b1->SetParent(other, true);
  EXPECT_EQ(Take(), (Calls{"b1:BeforeParent", "b1:AfterParent"}));
  EXPECT_EQ(b1->transform().position(), (Vec3{0, 0, 0}));
  EXPECT_EQ(b1->transform().localPosition(), (Vec3{-5, 0, 0}));
  EXPECT_EQ(GameObject::FindInScenes("BoxSecond1"), b1);
  // The Recorder has left this tree with its object, so nobody here receives the message; the
  // result counts the receivers.
  EXPECT_EQ(sw->SendMessage("Ping"), 0);
  EXPECT_EQ(b1->SendMessage("Ping"), 1);
  EXPECT_EQ(Take(), (Calls{"b1:Ping"}));
}

TEST_F(WorldTest, KeptObjectsSurviveAnUnloadedScene) {
  Scene* first = World::Get().activeScene();
  Ref<GameObject> kept(GameObject::Create("kept"));
  Ref<GameObject> gone(GameObject::Create("gone"));
  kept->DontDestroyOnLoad();
  // Another scene is made active first, so the world still has an active scene when the old one is
  // unloaded.
  World::Get().SetActiveScene(World::Get().CreateScene("next"));
  World::Get().UnloadScene(first);
  EXPECT_TRUE(kept);
  EXPECT_FALSE(gone);
  EXPECT_EQ(World::Get().activeScene()->name(), "next");
}

TEST_F(WorldTest, ConstructionBatchHoldsAwakeUntilTheTreeIsBuilt) {
  {
    World::ConstructionBatch batch;
    // The tag is set after AddComponent has returned. Without the batch, Awake would have run
    // inside that call and noted the default tag "r".
    GameObject::Create("o")->AddComponent<Recorder>()->tag = "set";
    EXPECT_EQ(Take(), Calls{});
  }
  // The held calls run when the batch goes out of scope, with no frame needed.
  EXPECT_EQ(Take(), (Calls{"set:Awake", "set:OnEnable"}));
}

}  // namespace
