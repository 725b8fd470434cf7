// Markup on small object trees: scanning, the binding kinds and the
// built-in names.
#include "binding/attribute_assignment.h"
#include "binding/foreach_assignment.h"
#include "binding_test_support.h"
#include "engine/time/clock.h"
#include "engine/ui/button.h"
#include "engine/ui/dropdown.h"

namespace binding_test {
namespace {

using engine::GameObject;
using engine::LogCapture;
using engine::Value;
using Kestrav::Assignment;
using Kestrav::ViewModel;

// A panel script reached by the markup inside its panel.
struct PanelPause : engine::Component {
  ENGINE_REFLECTED(PanelPause)
  int closes = 0;
  int volume = 0;
  engine::Ref<GameObject> closeButton;
  engine::Ref<engine::Text> title;
  void OnBtnClose() { ++closes; }
};

// The static initialiser runs its lambda on the first call only, so each test's constructor may
// call this while the types are registered once per process.
void RegisterPanelPauseOnce() {
  static bool done = [] {
    RegisterTypesOnce();
    // `closes` is not registered, so the tests read it straight from the struct. `volume` is
    // registered as a plain field only, which the bad-member test relies on.
    engine::Reflection()
        .Class<PanelPause>("PanelPause", engine::Assembly::Game)
        .Field("closeButton", &PanelPause::closeButton)
        .Field("title", &PanelPause::title)
        .Field("volume", &PanelPause::volume)
        .Method("OnBtnClose", &PanelPause::OnBtnClose);
    return true;
  }();
  (void)done;
}

// Fixture for the markup tests. Types are registered before `Initialize`, so a test only has to
// build its objects, add markup nodes, call `Scan` and then run frames. Nothing is bound until
// that scan, or until a `ViewModel` wakes on a panel.
class MarkupScanTest : public BindingTest {
 protected:
  MarkupScanTest() {
    RegisterPanelPauseOnce();
    ViewModel::Initialize();
  }
  // Scans every loaded scene, as after a scene load.
  void Scan() { ViewModel::AttachViewsInAllScenes(); }
  // Counts the bindings on the object itself, not on its children, so a binding that landed on a
  // markup node would not show up here.
  static size_t AssignmentCount(const GameObject* o) { return o->GetComponents<Assignment>().size(); }
  // The texts of the active children of `list`, in order.
  static std::vector<std::string> ShownRows(const GameObject* list) {
    std::vector<std::string> rows;
    // A hidden template and clones that are waiting to be destroyed are still children, so both
    // have to be filtered out to get the rows a player would see.
    for (const auto& c : list->children())
      if (c->activeSelf() && !c->destroyPending()) rows.push_back(TextOf(c.get()));
    return rows;
  }
  // Fires the button's event directly, with no pointer input. The object must already have a
  // `Button`, since the result of the lookup is used unchecked.
  void Click(GameObject* o) { o->GetComponent<engine::Button>()->onClick.Invoke(); }
};

TEST_F(MarkupScanTest, InactiveNodesAndUnclosedNamesAreNotMarkup) {
  GameObject* label = Label("Coin");
  // This text is well formed but its node is switched off; the next one is active but lacks the
  // closing `>`. If either were taken as markup, the label would have a binding and the count
  // would not be 0.
  Markup("<text={gold}>", label)->SetActive(false);
  Markup("<text={gold}", label);
  Scan();
  EXPECT_EQ(AssignmentCount(label), 0u);
}

TEST_F(MarkupScanTest, AMissingPathIsLoggedAndBindsNothing) {
  GameObject* panel = GameObject::Create("Panel");
  Label("Other", panel);
  // The panel has a child, but none called `Title`, so the path leads nowhere.
  Markup("<Title text={gold}>", panel);
  LogCapture log;
  Scan();
  EXPECT_TRUE(log.Contains("[Mvvm] The transform 'Title' find failed!  (at 'Panel')"));
  // Passing `true` includes inactive objects. The whole subtree is searched, so the failed markup
  // may not have fallen back to the panel or to `Other` either.
  EXPECT_EQ(panel->GetComponentsInChildren<Assignment>(true).size(), 0u);
}

// `Title` is a grandchild of the panel. The outer node moves the target to `Header`, and the node
// nested in it looks for `Title` from there, not from the panel.
TEST_F(MarkupScanTest, APathRedirectsTheMarkupAndNestedNodesRefineIt) {
  GameObject* panel = GameObject::Create("Panel");
  GameObject* title = Label("Title", GameObject::Create("Header", panel));
  GameObject* outer = Markup("<Header>", panel);
  Markup("<Title text={\"Level \" + lastLevel}>", outer);
  Scan();
  Frames(5);
  EXPECT_EQ(TextOf(title), "Level 1");
}

// The two markups differ only in their braces: a bare quoted string is refused for `text`, while
// the same string written as an expression is accepted.
TEST_F(MarkupScanTest, AssignmentNamesTakeExpressionsOnly) {
  GameObject* bare = Label("Bare");
  Markup("<text=\"Hello\">", bare);
  GameObject* constant = Label("Constant");
  Markup("<text={\"Hello\"}>", constant);
  LogCapture log;
  Scan();
  EXPECT_TRUE(log.Contains("Parser attribute error: 'text' at 'text=\"Hello\"'"));
  EXPECT_EQ(AssignmentCount(bare), 0u);
  // No frame has run since the scan, so the text must have been set during the scan itself.
  EXPECT_EQ(TextOf(constant), "Hello") << "a constant runs once, at once";
}

TEST_F(MarkupScanTest, TextFollowsItsVariableAndANullValueLeavesIt) {
  GameObject* label = Label("Gold");
  // A text set by hand makes it visible whether a null value overwrites it.
  label->GetComponent<engine::Text>()->text = "as designed";
  Markup("<text={gold}>", label);
  Scan();
  // `gold` has no value yet. The frame gives the binding its chance to run, and the designed text
  // must survive it.
  Frames(1);
  EXPECT_EQ(TextOf(label), "as designed");
  Global()->Set("gold", Value(20));
  Frames(1);
  EXPECT_EQ(TextOf(label), "20");
  // Going back to null is the second case: the label keeps the last real value, 20, and is not
  // cleared.
  Global()->Set("gold", Value());
  Frames(1);
  EXPECT_EQ(TextOf(label), "20");
}

// Two markup nodes aim at the same text. The one added later wins, and the count of 1 shows the
// earlier binding is gone rather than just overwritten.
TEST_F(MarkupScanTest, ASecondTextBindingOnAnObjectReplacesTheFirst) {
  GameObject* label = Label("Name");
  Markup("<text={first}>", label);
  Markup("<text={second}>", label);
  Scan();
  ASSERT_EQ(AssignmentCount(label), 1u);
  EXPECT_EQ(label->GetComponent<Assignment>()->script, "second");
  // A surviving first binding would write "one" here, so the empty text proves that `first` no
  // longer drives the label.
  Global()->Set("first", Value("one"));
  Frames(1);
  EXPECT_EQ(TextOf(label), "");
  Global()->Set("second", Value("two"));
  Frames(1);
  EXPECT_EQ(TextOf(label), "two");
}

// Each markup fails at a different stage: an expression that does not parse, a member that does
// not exist, a value that is no valid expression, a result that does not convert, and a field that
// is no target. One scan has to get through all of them.
TEST_F(MarkupScanTest, BadScriptsAndMembersAreLoggedAndLeaveNoLiveBinding) {
  GameObject* label = Label("Broken");
  Markup("<text={ab cd}>", label);
  Markup("<Text.nothing={1}>", label);
  Markup("<Image.color={#ff0000}>", label);
  Markup("<active={\"abc\" + gold}>", label);
  PanelPause* script = GameObject::Create("Pause")->AddComponent<PanelPause>();
  Markup("<PanelPause.volume={1 == 1}>", script->gameObject());
  LogCapture log;
  Scan();
  // The `active` expression now gives "abc" + 1 = "abc1", which has no Boolean form, so the
  // conversion error appears in this step.
  Global()->Set("gold", Value(1));
  Frames(1);
  EXPECT_TRUE(log.Contains("Parser Expression error \"ab cd\""));
  EXPECT_TRUE(log.Contains("No Operator found [5]@'ab cd'"));
  EXPECT_TRUE(log.Contains("[Mvvm] Argument is invalid: 'Text.nothing=1'"));
  // A game script's plain field is no target: only a method, a property or "Set" + its name.
  EXPECT_TRUE(log.Contains("[Mvvm] Argument is invalid: 'PanelPause.volume=1 == 1'"));
  // 0 is the initial value, so the refused markup wrote nothing to the script.
  EXPECT_EQ(script->volume, 0);
  EXPECT_TRUE(log.Contains("Parser attribute error: 'Image.color' at 'Image.color={#ff0000}'"));
  // A failed conversion is logged by the binding and again by the variable's update.
  EXPECT_TRUE(log.Contains("Error Convert abc1:string to Boolean @\"abc\" + gold"));
  EXPECT_TRUE(log.Contains("[Mvvm] Variable update error 'gold' at '\"abc\" + gold'"));
  // The failed conversion must not be taken as false, which would have hidden the label.
  EXPECT_TRUE(label->activeSelf());
}

// `color` is assigned a value while `SetActive` is called with one, and `GameObject` is accepted
// as a target name next to component types.
TEST_F(MarkupScanTest, ComponentMembersAreSetThroughTheirPropertiesFieldsOrSetters) {
  GameObject* label = Label("Tinted");
  Markup("<Text.color={tint}>", label);
  Markup("<GameObject.SetActive={shown}>", label);
  Scan();
  Global()->Set("tint", Value(engine::Color{1, 0, 0, 1}));
  Global()->Set("shown", Value(false));
  // One frame applies both bindings, so the colour has to arrive even though the same frame hides
  // the label.
  Frames(1);
  EXPECT_EQ(label->GetComponent<engine::Text>()->color, (engine::Color{1, 0, 0, 1}));
  EXPECT_FALSE(label->activeSelf());
}

TEST_F(MarkupScanTest, ActiveShowsAndHidesAndChangeFollowsADropDown) {
  GameObject* badge = GameObject::Create("Badge");
  Markup("<active={count > 0}>", badge);
  GameObject* languages = GameObject::Create("Languages");
  auto* dropdown = languages->AddComponent<engine::Dropdown>();
  dropdown->options = {"en", "de", "fr"};
  Markup("<change={changes = changes + 1}>", languages);
  // Both variables hold 0 before the scan, so the first comparison and the first increment work on
  // numbers rather than on null.
  Global()->Set("count", Value(0));
  Global()->Set("changes", Value(0));
  Scan();
  Frames(1);
  EXPECT_FALSE(badge->activeSelf());
  Global()->Set("count", Value(2));
  Frames(1);
  EXPECT_TRUE(badge->activeSelf());
  // The first call moves the value to 2 and raises the event; the repeated one finds it unchanged.
  // `changes` therefore ends at 1, where an event on every call would give 2.
  dropdown->SetValue(2);
  dropdown->SetValue(2);  // no change, no event
  EXPECT_EQ(Global()->Get("changes"), Value(1.f));
}

// The row carrying the `for` markup is the template: it stays hidden as a child of the list, and
// one clone per element binds the text markup with its own `index` and `item`. The list goes from
// three elements to one and then to two.
TEST_F(MarkupScanTest, AListGrowsAndShrinksWithIndexAndItem) {
  GameObject* list = GameObject::Create("List");
  GameObject* row = Label("Row", list);
  Markup("<for={rows}>", row);
  Markup("<text={index + \": \" + item.name}>", row);
  auto entry = [](const char* name) { return Value::NewDict({{"name", Value(name)}}); };
  // This handle is kept so that the very same dictionary can be put into the second list; the
  // other entries are made afresh each time.
  Value first = entry("a");
  Global()->Set("rows", Value::NewList({first, entry("b"), entry("c")}));
  Scan();
  Frames(3);
  EXPECT_FALSE(row->activeSelf()) << "the template stays hidden";
  EXPECT_EQ(ShownRows(list), (std::vector<std::string>{"0: a", "1: b", "2: c"}));

  // The same first element, changed in place: its clone is refreshed anyway.
  first.AsDict()->at("name") = Value("z");
  Global()->Set("rows", Value::NewList({first}));
  Frames(3);
  EXPECT_EQ(ShownRows(list), (std::vector<std::string>{"0: z"}));
  // Counting children, not just shown rows, proves that the two surplus clones are really gone and
  // not merely hidden.
  EXPECT_EQ(list->childCount(), 2u) << "the template and one clone";

  // Growing again from one clone to two, with new dictionaries, must refresh the remaining clone
  // as well as add another.
  Global()->Set("rows", Value::NewList({entry("p"), entry("q")}));
  Frames(3);
  EXPECT_EQ(ShownRows(list), (std::vector<std::string>{"0: p", "1: q"}));
}

// Node order matters: the text markup comes before the `for` node, so the template itself is bound
// too, to the global `item`. The clone meets the same markup in the scope of its element, where
// `item` is "first".
TEST_F(MarkupScanTest, AMarkupChildBeforeForIsBoundAgainstTheOuterScope) {
  Global()->Set("item", Value("outer"));
  GameObject* list = GameObject::Create("List");
  GameObject* row = Label("Row", list);
  Markup("<text={item}>", row);
  Markup("<for={names}>", row);
  Global()->Set("names", Value::NewList({Value("first")}));
  Scan();
  Frames(3);
  ASSERT_EQ(list->childCount(), 2u);
  EXPECT_EQ(TextOf(row), "outer");
  EXPECT_EQ(row->GetComponent<Kestrav::AttributeAssignment>()->viewModel(), Global());
  EXPECT_EQ(TextOf(list->child(1)), "first") << "the clone binds the same markup to its element";
}

TEST_F(MarkupScanTest, ClicksAreGuardedForHalfASecondOfRealTime) {
  GameObject* buy = GameObject::Create("Buy");
  Markup("<click={clicks = clicks + 1}>", buy);
  GameObject* other = GameObject::Create("Other");
  Markup("<click={clicks = clicks + 10}>", other);
  Global()->Set("clicks", Value(0));
  Scan();
  // Moves the clock well past half a second before the first click, so that the guard has no
  // reason to refuse it.
  loop_.simulatedClock()->Advance(1.0);
  Frames(1);

  // Only the first of these three clicks counts: 0 + 1 = 1. The third is on another button and is
  // refused as well, so the guard is shared between objects.
  Click(buy);
  Click(buy);
  Click(other);
  EXPECT_EQ(Global()->Get("clicks"), Value(1.f)) << "one click per half second, on any object";
  EXPECT_EQ(Progress::clickSounds, 1);
  // 0.4 seconds after the accepted click is still inside the guard, so nothing is added.
  loop_.simulatedClock()->Advance(0.4);
  Frames(1);
  Click(other);
  EXPECT_EQ(Global()->Get("clicks"), Value(1.f));
  // Now 0.6 seconds have passed since the accepted click but only 0.2 since the refused one. The
  // click counts, 1 + 10 = 11, so a refused click does not restart the wait.
  loop_.simulatedClock()->Advance(0.2);
  Frames(1);
  Click(other);
  EXPECT_EQ(Global()->Get("clicks"), Value(11.f));
  // The sound belongs to accepted clicks: two of the five made so far.
  EXPECT_EQ(Progress::clickSounds, 2);

  LogCapture log;
  Scan();  // a re-scan does not bind a second click
  EXPECT_TRUE(log.Contains("按钮被添加了多次事件"));
  loop_.simulatedClock()->Advance(1.0);
  Frames(1);
  Click(buy);
  EXPECT_EQ(Global()->Get("clicks"), Value(12.f));
}

// The script and all markup nodes must exist before the `ViewModel` is added, because waking it is
// what scans the panel. No call to `Scan` is made here.
TEST_F(MarkupScanTest, PanelMarkupReachesThePanelsScriptAndBindsItsFields) {
  GameObject* panel = GameObject::Create("PanelPause");
  PanelPause* script = panel->AddComponent<PanelPause>();
  GameObject* close = GameObject::Create("Close", panel);
  // Without braces the value names a method of the panel's script instead of an expression.
  Markup("<click=OnBtnClose>", close);
  Markup("<bind=closeButton>", close);
  GameObject* title = Label("Title", panel);
  Markup("<bind=title>", title);
  Markup("<bind=nothing>", title);
  LogCapture log;
  panel->AddComponent<ViewModel>();  // wakes: registers the script, scans the panel
  // The field's type decides what is bound: this one refers to a `GameObject` and receives the
  // object, while `title` refers to a `Text` and receives that component.
  EXPECT_EQ(script->closeButton.get(), close);
  EXPECT_EQ(script->title.get(), title->GetComponent<engine::Text>());
  EXPECT_TRUE(log.Contains("[Kestrav] 0 member variables named 'nothing' are bound!"));
  loop_.simulatedClock()->Advance(1.0);
  Frames(1);
  Click(close);
  EXPECT_EQ(script->closes, 1);
}

}  // namespace
}  // namespace binding_test
