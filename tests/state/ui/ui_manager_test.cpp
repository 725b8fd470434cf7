// The UI manager and the panel base on a UI root with the two layers, with
// the shipped panel templates plus two small test panels, on a 0.1 s clock.
#include "state/ui/ui_manager.h"

#include "binding/builtin.h"
#include "binding/view_model.h"
#include "engine/core/log.h"
#include "engine/loop/frame_loop.h"
#include "engine/scene/scene_manager.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "app/game_types.h"
#include "state/localization.h"
#include "state/states.h"
#include "state/ui/panel_common.h"
#include "state/ui/panel_hook.h"
#include "state/ui/panel_message.h"
#include "support/engine_reset.h"
#include "state/state_fixture.h"

namespace hexpop {
namespace {

using engine::GameObject;

// The least a panel needs for these tests: a stretched root, a "Panel" child whose scale is
// checked, and a text at Panel/PanelStyle/Title/Text for the translated title. PanelA and PanelB
// are both made from it.
constexpr std::string_view kSmallPanel = R"({
  "layer": "UI",
  "components": [ { "type": "RectTransform", "fields": { "anchorMin": [0, 0], "anchorMax": [1, 1] } } ],
  "children": [ { "name": "Panel", "layer": "UI", "components": [ { "type": "RectTransform" } ],
                  "children": [ { "name": "PanelStyle", "layer": "UI",
                                  "children": [ { "name": "Title", "layer": "UI",
                                                  "children": [ { "name": "Text", "layer": "UI",
                                                                  "components": [ { "type": "RectTransform" }, { "type": "Text" } ] } ] } ] } ] } ]
})";

class UIManagerTest : public state_testing::StateTest {
 protected:
  // The order matters: types are registered before templates that name them are loaded, and the
  // view model and the panel hook are in place before a panel can open. The loop starts last, on a
  // complete UI root.
  void SetUp() override {
    StateTest::SetUp();
    RegisterGameTypes();
    Kestrav::ReflectBinding(engine::Reflection());
    std::filesystem::path shipped = std::getenv("HEXPOP_ASSETS");
    // The temporary root is listed together with the shipped and generated ones, so the small
    // panels written below and the real PanelMessage can be opened in the same test. Both
    // environment variables have to be set for the run.
    engine::Resources::SetRoots({dir_ / "assets", shipped, std::getenv("HEXPOP_GENERATED")});
    WriteAsset("Prefabs/GUI/Panels/PanelA.json", kSmallPanel);
    WriteAsset("Prefabs/GUI/Panels/PanelB.json", kSmallPanel);
    // This file exists but does not parse, which is a different failure from a template that is
    // not there at all.
    WriteAsset("Prefabs/GUI/Panels/PanelBroken.json", "{ not json");
    // PanelA takes its title from "panel.a.title". PanelB has no entry.
    Localization::translates = {{"panel.message.title", "Message"}, {"panel.a.title", "Alpha"}};
    Kestrav::ViewModel::Initialize();
    InstallPanelHook();
    loop_ = std::make_unique<engine::FrameLoop>(0.1);
    GameObject* root = GameObject::Create("Canvas");
    root->AddComponent<engine::Canvas>();
    root->AddComponent<engine::RectTransform>();
    // Panels open in the first layer and tips in the second, and both are found by these names.
    for (const char* layer : {"Panels", "Top"})
      GameObject::Create(layer, root)->AddComponent<engine::RectTransform>();
    root->AddComponent<UIManager>();
    loop_->Start();
  }
  // The loop goes first so that no frame runs while the view model and the engine state are being
  // taken down.
  void TearDown() override {
    loop_.reset();
    Kestrav::ViewModel::Shutdown();
    engine::testing::ResetEngineState();
    Localization::translates.clear();
    StateTest::TearDown();
  }
  // Runs frames until the task ends (at most 100).
  template <class T>
  T Await(engine::Task<T> task) {
    // A frame is 0.1 s, so a task gets up to 10 s of simulated time. A faulted task also counts as
    // completed, and for a task without a result its failure is left for the caller to check.
    for (int i = 0; i < 100 && !task.IsCompleted(); ++i) loop_->RunFrames(1);
    EXPECT_TRUE(task.IsCompleted());
    if constexpr (!std::is_void_v<T>) return task.Result();
  }
  UIManager::UIRef Open(const char* name) { return Await(UIManager::OpenUI(name, "Panels")); }
  // Passes a failed open on as null.
  PanelCommon* Panel(const UIManager::UIRef& o) { return o ? o->GetComponent<PanelCommon>() : nullptr; }

  std::unique_ptr<engine::FrameLoop> loop_;
};

TEST_F(UIManagerTest, OpeningTwiceFindsTheSameObjectAndOnlyActivatesIt) {
  int created = 0;
  auto hook = UIManager::onCreate().Subscribe([&](const std::string&, GameObject*) { ++created; });
  UIManager::UIRef first = Open("PanelA");
  ASSERT_TRUE(first);
  EXPECT_EQ(first->parent()->name(), "Panels");
  EXPECT_EQ(first->name(), "PanelA");
  UIManager::CloseUI("PanelA", "Panels");
  // Closing is animated, so time has to pass before the panel is inactive.
  loop_->AdvanceSeconds(1);
  EXPECT_FALSE(first->activeSelf());
  UIManager::UIRef second = Open("PanelA");
  // A closed panel is kept and deactivated, so opening it again returns the same object and
  // onCreate does not fire a second time.
  EXPECT_EQ(second.get(), first.get());
  EXPECT_TRUE(second->activeSelf());
  EXPECT_EQ(created, 1);
  // The handler refers to a local variable of this test, so it must not outlive it.
  UIManager::onCreate().Unsubscribe(hook);
}

TEST_F(UIManagerTest, AMadePanelHasItsScopeThePanelBaseAndItsTranslatedTitle) {
  UIManager::UIRef a = Open("PanelA");
  ASSERT_TRUE(a);
  EXPECT_TRUE(a->GetComponent<Kestrav::ViewModel>());
  EXPECT_TRUE(Panel(a));
  EXPECT_EQ(a->Find("Panel/PanelStyle/Title/Text")->GetComponent<engine::Text>()->text, "Alpha");
  // Half a second is enough for the opening animation to finish at full opacity and full size.
  loop_->AdvanceSeconds(0.5);
  EXPECT_FLOAT_EQ(Panel(a)->canvasGroup->alpha, 1);
  EXPECT_FLOAT_EQ(a->Find("Panel")->transform().localScale().x, 1);
}

TEST_F(UIManagerTest, IsOpenFollowsThePanelFromNeverMadeToShownToClosed) {
  EXPECT_FALSE(UIManager::IsOpen("PanelA", "Panels"));
  Open("PanelA");
  EXPECT_TRUE(UIManager::IsOpen("PanelA", "Panels"));
  UIManager::CloseUI("PanelA", "Panels");
  EXPECT_TRUE(UIManager::IsOpen("PanelA", "Panels")) << "still shrinking";
  loop_->AdvanceSeconds(0.3);
  EXPECT_FALSE(UIManager::IsOpen("PanelA", "Panels"));
}

TEST_F(UIManagerTest, ClosingTheTopPanelShowsTheOneBelowAgain) {
  UIManager::UIRef a = Open("PanelA");
  loop_->AdvanceSeconds(0.5);
  UIManager::UIRef b = Open("PanelB");
  loop_->AdvanceSeconds(0.5);
  EXPECT_EQ(PanelCommon::curPanel.get(), Panel(b));
  EXPECT_FALSE(a->activeSelf()) << "covered";
  // The list holds the covered panels alone. The one on top is in curPanel, so two open panels
  // give a size of 1.
  ASSERT_EQ(PanelCommon::panelList.size(), 1u);

  UIManager::CloseUI(b.get());
  loop_->AdvanceSeconds(0.5);
  EXPECT_FALSE(b->activeSelf());
  EXPECT_TRUE(a->activeSelf());
  EXPECT_EQ(PanelCommon::curPanel.get(), Panel(a));
  // A moved from the list back to curPanel, so it is no longer counted as covered.
  EXPECT_TRUE(PanelCommon::panelList.empty());
  EXPECT_FLOAT_EQ(a->Find("Panel")->transform().localScale().x, 1);

  UIManager::CloseUI(a.get());
  loop_->AdvanceSeconds(0.5);
  EXPECT_FALSE(PanelCommon::curPanel);
}

TEST_F(UIManagerTest, ThreePanelsUnstackInOrder) {
  // All three open without waiting for the animations in between, so stacking must also work while
  // a panel is still appearing.
  UIManager::UIRef a = Open("PanelA");
  UIManager::UIRef b = Open("PanelB");
  UIManager::UIRef m = Open("PanelMessage");
  loop_->AdvanceSeconds(0.5);
  EXPECT_EQ(PanelCommon::panelList.size(), 2u);
  UIManager::CloseUI(m.get());
  loop_->AdvanceSeconds(0.5);
  EXPECT_EQ(PanelCommon::curPanel.get(), Panel(b));
  // Closing the message uncovers B alone. A stays hidden until B is closed too.
  EXPECT_FALSE(a->activeSelf());
  UIManager::CloseUI(b.get());
  loop_->AdvanceSeconds(0.5);
  EXPECT_EQ(PanelCommon::curPanel.get(), Panel(a));
  EXPECT_TRUE(a->activeSelf());
}

TEST_F(UIManagerTest, AStackedPanelDestroyedMeanwhileIsSkipped) {
  UIManager::UIRef a = Open("PanelA");
  UIManager::UIRef b = Open("PanelB");
  loop_->AdvanceSeconds(0.5);
  // Destruction takes effect with the frame, so one frame runs before B is closed and the stack
  // meets an entry whose object is gone.
  engine::World::Destroy(a.get());
  loop_->RunFrames(1);
  UIManager::CloseUI(b.get());
  loop_->AdvanceSeconds(0.5);
  EXPECT_FALSE(PanelCommon::curPanel);
  EXPECT_TRUE(PanelCommon::panelList.empty());
}

TEST_F(UIManagerTest, ModelUIEndsInTheFrameAfterThePanelIsDeactivated) {
  // Held rather than awaited, because it does not end until the panel is closed and Await would
  // give up after 100 frames.
  engine::Task<> modal = UIManager::ModelUI("PanelA");
  loop_->AdvanceSeconds(1);
  EXPECT_FALSE(modal.IsCompleted());
  UIManager::CloseUI("PanelA", "Panels");
  loop_->AdvanceSeconds(0.2);
  GameObject* a = UIManager::FindUI("PanelA", "Panels");
  ASSERT_TRUE(a);
  // After 0.2 s the panel may be inactive already or need one more frame. Stepping just when
  // needed stops exactly at the frame of deactivation, so the checks below can tell that frame
  // from the next.
  if (a->activeSelf()) loop_->RunFrames(1);
  EXPECT_FALSE(a->activeSelf());
  EXPECT_FALSE(modal.IsCompleted());
  loop_->RunFrames(1);
  EXPECT_TRUE(modal.IsCompleted());
}

TEST_F(UIManagerTest, MissingOrBrokenTemplatesGiveNullAndALineNamingThePath) {
  engine::LogCapture log;
  EXPECT_FALSE(Open("PanelNone"));
  EXPECT_TRUE(log.Contains("Prefabs/GUI/Panels/PanelNone"));
  EXPECT_FALSE(Open("PanelBroken"));
  EXPECT_TRUE(log.Contains("PanelBroken"));
  engine::Task<> modal = UIManager::ModelUI("PanelNone");
  // Await checks completion alone here, since the task has no result to read. The fault is checked
  // on the next line.
  Await(modal);
  EXPECT_TRUE(modal.IsFaulted());
  // The cast passes the null as an object pointer. Closing nothing must be accepted quietly.
  UIManager::CloseUI(static_cast<GameObject*>(nullptr));
}

TEST_F(UIManagerTest, AMessageWithoutTitleIsTitledMessage) {
  // The task ends once the message is shown, not when it is dismissed, so the panel can be
  // inspected right after.
  Await(UIManager::ShowMessage("Saved.", ""));
  GameObject* m = UIManager::FindUI("PanelMessage", "Panels");
  ASSERT_TRUE(m);
  auto* panel = m->GetComponent<PanelMessage>();
  EXPECT_EQ(panel->title, "Message");
  EXPECT_EQ(panel->content, "Saved.");
  // The panel's fields are set at once, but the text objects are checked after two frames, which
  // gives the bindings time to copy the values across.
  loop_->RunFrames(2);
  EXPECT_EQ(m->Find("Panel/Content/Text")->GetComponent<engine::Text>()->text, "Saved.");
  EXPECT_EQ(m->Find("Panel/PanelStyle/Title/Text")->GetComponent<engine::Text>()->text, "Message");
}

TEST_F(UIManagerTest, EveryTipIsItsOwnObjectAndGoesAfterItsTime) {
  // Each call is awaited, so the first tip is shown earlier than the second and should also
  // disappear earlier.
  Await(UIManager::ShowTips("one", 1.5f));
  Await(UIManager::ShowTips("two", 1.5f));
  GameObject* top = UIManager::Layer("Top");
  ASSERT_EQ(top->childCount(), 2u);
  EXPECT_NE(top->child(0), top->child(1));
  loop_->RunFrames(2);
  EXPECT_EQ(top->child(1)->Find("Text")->GetComponent<engine::Text>()->text, "two");
  // Each lives 1 s, then 1.5 s of fading and 0.2 s more: 2.7 s after it showed.
  loop_->AdvanceSeconds(2.0);
  EXPECT_EQ(top->childCount(), 2u);
  // Goes frame by frame because one long step could remove both tips and hide their order. The
  // limit of 20 frames, or 2 s, lets a tip that stays fail the check below instead of looping
  // forever.
  int frames = 0;
  while (top->childCount() == 2 && frames++ < 20) loop_->RunFrames(1);
  ASSERT_EQ(top->childCount(), 1u);
  EXPECT_EQ(top->child(0)->Find("Text")->GetComponent<engine::Text>()->text, "two");
  loop_->AdvanceSeconds(0.6);
  EXPECT_EQ(top->childCount(), 0u);
}

}  // namespace
}  // namespace hexpop
