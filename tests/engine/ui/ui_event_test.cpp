/*
 * Checks how an event runs calls described as data next to listeners added in code, and how an
 * animator writes parameters to properties. A data call names a target object, a method or
 * property and perhaps an argument; Invoke looks these up by name and then calls the listeners.
 * The fixture puts a text at Root/Label, and most tests detect that a call ran by reading the text
 * it left there. Problems with a call show up in the log, which LogCapture collects.
 */
#include "engine/ui/ui_event.h"

#include "engine/core/log.h"
#include "engine/ui/animator.h"
#include "engine/scene/template.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_fixture.h"

namespace engine::presentation_test {
namespace {

class UIEventTest : public PresentationTest {
 protected:
  void SetUp() override {
    PresentationTest::SetUp();
    GameObject* root = GameObject::Create("Root");
    label = GameObject::Create("Label", root)->AddComponent<Text>();
    label->text = "before";
  }
  Text* label = nullptr;
};

// A null argument leaves the key out instead of storing a null, since a missing key is what makes
// the call pass on the value given to Invoke.
Value Call(const char* target, const char* method, Value argument = {}) {
  Dict d{{"target", Value(target)}, {"method", Value(method)}};
  if (!argument.IsNull()) d["argument"] = argument;
  return Value::NewDict(std::move(d));
}

TEST_F(UIEventTest, DataCallsRunThenListenersInOrder) {
  UIEvent e;
  std::vector<std::string> seen;
  e.SetPersistentCalls(Value::NewList({Call("Root/Label", "SetText", "from data")}));
  // Reads the label while the event is running, so it can record "from data" only if the data call
  // came first.
  e.AddListener([&](const Value&) { seen.push_back(label->text); });
  int second = e.AddListener([&](const Value& v) { seen.push_back("arg " + std::to_string(v.AsInt())); });
  e.Invoke(Value(7));
  EXPECT_EQ(seen, (std::vector<std::string>{"from data", "arg 7"}));
  e.RemoveListener(second);
  e.Invoke(Value(8));
  // One listener is left, so the second Invoke adds a single entry to the two already there.
  EXPECT_EQ(seen.size(), 3u);
}

TEST_F(UIEventTest, ADataCallWithoutArgumentPassesTheEventsOwnAndSetsProperties) {
  UIEvent e;
  e.SetPersistentCalls(Value::NewList({Call("Root/Label", "text")}));
  e.Invoke(Value("the event's value"));
  EXPECT_EQ(label->text, "the event's value") << "a property is set when no method has the name";
}

TEST_F(UIEventTest, RelativeTargetsStartAtTheEventsObjectAndItsAncestors) {
  // As a template copy: Panel/Buttons/Close with a button, Panel/Title with a text.
  GameObject* panel = GameObject::Create("PanelWin", GameObject::Create("Panels"));
  GameObject* title = GameObject::Create("Title", panel);
  auto* titleText = title->AddComponent<Text>();
  GameObject* close = GameObject::Create("Close", GameObject::Create("Buttons", panel));
  auto* closeText = close->AddComponent<Text>();
  auto* button = close->AddComponent<Button>();
  Dict self{{"target", Value("")}, {"method", Value("SetText")}, {"argument", Value("pressed")}};
  // Close has no Title below it, nor has Buttons; the search climbs on to PanelWin, whose child it
  // is.
  Dict sibling{{"target", Value("Title")}, {"method", Value("SetText")}, {"argument", Value("won")}};
  Dict byRef{{"target", Value::NewDict({{"$ref", Value("Buttons/Close")}})}, {"method", Value("text")}};
  button->onClick.SetPersistentCalls(Value::NewList({Value::NewDict(self), Value::NewDict(sibling), Value::NewDict(byRef)}));
  // The calls run in list order. The first writes "pressed" to Close's text, and the third, which
  // has no argument of its own, replaces it with "again".
  button->onClick.Invoke(Value("again"));
  EXPECT_EQ(titleText->text, "won") << "found below an ancestor";
  EXPECT_EQ(closeText->text, "again") << "the event's own object, then by reference with the event's argument";
}

// A live button copied (a recycled list row) keeps its data calls; the code
// listeners belong to the original.
TEST_F(UIEventTest, ACopiedButtonRunsTheOriginalsDataCallsButNotItsListeners) {
  GameObject* row = GameObject::Create("Row", GameObject::FindInScenes("Root"));
  auto* button = row->AddComponent<Button>();
  button->onClick.SetPersistentCalls(Value::NewList({Call("Root/Label", "SetText", "clicked")}));
  int heard = 0;
  button->onClick.AddListener([&](const Value&) { ++heard; });
  LogCapture log;
  // The copy's data call names its target by path, so it reaches the same label as the original's
  // would.
  GameObject* copy = Instantiate(row, row->parent());
  EXPECT_FALSE(log.Contains("UIEvent")) << "copying raised no error";
  copy->GetComponent<Button>()->onClick.Invoke();
  EXPECT_EQ(label->text, "clicked");
  EXPECT_EQ(heard, 0);
}

TEST_F(UIEventTest, ABrokenCallIsLoggedAndTheOthersStillRun) {
  UIEvent e;
  // The broken calls come first, each failing in its own way: no such object, no such member, not
  // a dictionary. The good one is last, so it runs only if none of them stops the loop.
  e.SetPersistentCalls(Value::NewList({Call("Root/Nobody", "SetText", "x"), Call("Root/Label", "NoSuchMethod", "x"),
                                       Value(3), Call("Root/Label", "SetText", "after")}));
  LogCapture log;
  e.Invoke();
  EXPECT_EQ(label->text, "after");
  EXPECT_TRUE(log.Contains("UIEvent: the target of \"SetText\" was not found"));
  EXPECT_TRUE(log.Contains("has no component with a member \"NoSuchMethod\""));
  EXPECT_TRUE(log.Contains("a call must be a dictionary"));
}

TEST_F(UIEventTest, AnAnimatorWritesItsFloatParametersToBoundProperties) {
  GameObject* booster = GameObject::Create("Booster");
  GameObject* bar = GameObject::Create("Bar", booster);
  Image* fill = AddImage(bar, Color::White());
  auto* animator = booster->AddComponent<Animator>();
  // The path is looked up from the animator's own object, so "Bar" is the child of Booster.
  animator->SetBindings(Value::NewList({Value::NewDict(
      {{"parameter", Value("fill")}, {"path", Value("Bar")}, {"component", Value("Image")}, {"property", Value("fillAmount")}})}));
  World::Get().RunUpdates();
  World::Get().RunLateUpdates();
  EXPECT_FLOAT_EQ(fill->fillAmount(), 1) << "a parameter never set leaves the target alone";
  animator->SetFloat("fill", 0.25f);
  // Bindings are written in the late update pass, so a value from SetFloat reaches the image only
  // after it has run.
  World::Get().RunLateUpdates();
  EXPECT_FLOAT_EQ(fill->fillAmount(), 0.25f);
  EXPECT_FLOAT_EQ(animator->GetFloat("fill"), 0.25f);
  EXPECT_FLOAT_EQ(animator->GetFloat("speed"), 0) << "unknown parameters read 0";
}

}  // namespace
}  // namespace engine::presentation_test
