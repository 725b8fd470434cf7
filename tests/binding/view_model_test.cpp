/*
 * Checks how a scope's variables stay in step with the fields behind them, the key-value store and
 * the labels that show them. A stored entry goes into its `Progress` field during `Initialize`;
 * later, frames poll the fields, carry changes to the variables and the store, and run the
 * bindings that depend on them. Names are looked up from the scope nearest the label outwards to
 * the global one. `Initialize` has to come before any use of the global scope, and a panel's
 * script before the scope that exposes it. `Progress` and the store are shared static state, so
 * the first test resets both for every row.
 */
#include "binding/view_model.h"

#include <cmath>

#include "binding_test_support.h"

namespace binding_test {
namespace {

using engine::GameObject;
using engine::LogCapture;
using engine::Store;
using engine::Value;
using Kestrav::ViewModel;

// A panel script: its fields and methods are exposed to the markup inside it.
struct PanelShop : engine::Component {
  ENGINE_REFLECTED(PanelShop)
  int32_t price = 5;
  int32_t total = 0;
  int32_t bought = 0;
  // Returns the running total, not the amount just bought, so a second evaluation of the same
  // binding would show up as 4 instead of 2.
  int32_t Buy(int32_t count) { return bought += count; }
};

void RegisterPanelShopOnce() {
  static bool done = [] {
    RegisterTypesOnce();
    // The listening attribute belongs to `total`, the field registered just before it, and names
    // the two variables whose changes make it dirty. `Buy` gets a default of 1 for `count`.
    engine::Reflection()
        .Class<PanelShop>("PanelShop", engine::Assembly::Game)
        .Field("price", &PanelShop::price)
        .Field("total", &PanelShop::total)
        .Attr("MvvmListening", {Value("price"), Value("coin")})
        .Method("Buy", &PanelShop::Buy, {{"count", Value(1)}});
    return true;
  }();
  (void)done;
}

class ViewModelTest : public BindingTest {};

TEST_F(ViewModelTest, StoredFieldsAreRestoredAtStart) {
  struct Row {
    const char* what;
    const char* key;
    Value stored;  // a string or float entry; null for none
    int32_t coin;
    bool sound;
    float volume;
    std::vector<std::string> logs;
  };
  const Row rows[] = {
      {"an absent entry keeps the initial value", "", Value(), 20, true, 1.f, {}},
      {"stored text is converted", "__mvvm__coin", Value("37"), 37, true, 1.f, {}},
      {"a bool in any letter case", "__mvvm__sound", Value("false"), 20, false, 1.f, {}},
      {"a float entry, announced", "__mvvm__volume", Value(0.25f), 20, true, 0.25f, {"[Mvvm] '0.25'"}},
      {"text that is no int keeps the initial value",
       "__mvvm__coin",
       Value("abc"),
       20,
       true,
       1.f,
       {"'abc' is not a valid Int32", "[Mvvm] Variable read storage error 'coin' when 'abc' convert to 'Int32'"}},
  };
  // Every row starts from fresh fields and an empty store; otherwise a value restored for one row
  // would pass for the initial value of the next.
  for (const Row& row : rows) {
    Progress::Reset();
    Store().DeleteAll();
    // The kind of the value picks the way it is stored. A null value matches neither line, so the
    // empty key of the first row is not used.
    if (row.stored.Is(engine::ValueKind::String)) Store().SetString(row.key, row.stored.AsString());
    if (row.stored.Is(engine::ValueKind::Float)) Store().SetFloat(row.key, row.stored.AsFloat());
    LogCapture log;
    ViewModel::Initialize();
    EXPECT_EQ(Progress::coin, row.coin) << row.what;
    EXPECT_EQ(Progress::sound, row.sound) << row.what;
    EXPECT_EQ(Progress::volume, row.volume) << row.what;
    for (const std::string& line : row.logs) EXPECT_TRUE(log.Contains(line)) << row.what << ": " << line;
    // Rows that expect no log line must also restore without any warning.
    if (row.logs.empty()) {
      EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0u) << row.what;
    }
    // Ends this run so that the next row can call `Initialize` again and read the store anew.
    ViewModel::Shutdown();
  }
}

TEST_F(ViewModelTest, StoredFieldsAreWrittenAsTheirTextOrAsFloats) {
  ViewModel::Initialize();
  Frames(4);  // every stored field polled once
  // The sound field has not been changed yet, so polling alone is enough to write an entry, using
  // the capitalised text form.
  EXPECT_EQ(Store().GetString("__mvvm__sound"), "True");
  Progress::sound = false;
  Progress::coin = 350;
  Progress::volume = 0.5f;
  Frames(4);
  EXPECT_EQ(Store().GetString("__mvvm__sound"), "False");
  EXPECT_EQ(Store().GetString("__mvvm__coin"), "350");
  // NAN as the fallback compares unequal to everything, so a missing entry cannot pass as 0.5.
  EXPECT_EQ(Store().GetFloat("__mvvm__volume", NAN), 0.5f);
  // Writing the variable does not write the field; the next poll puts it back.
  Global()->Set("coin", Value(7));
  EXPECT_EQ(Progress::coin, 350);
  // Four frames poll all four stored fields once, whichever of them is next, so `coin` is certain
  // to have had its turn.
  Frames(4);
  EXPECT_EQ(Global()->Get("coin"), Value(350));
}

TEST_F(ViewModelTest, ADirectFieldChangeReachesItsViewWithinAsManyFramesAsFieldsArePolled) {
  ViewModel::Initialize();
  GameObject* hud = GameObject::Create("Hud");
  GameObject* score = Label("Score", hud);
  ViewModel::AddAssignment(Label("Title", hud), "text", "title");
  ViewModel::AddAssignment(Label("Stars", hud), "text", "stars");
  ViewModel::AddAssignment(score, "text", "score");
  EXPECT_EQ(Global()->polledFieldCount(), 7u) << "four stored fields and three bound ones";
  // One field is polled per frame, so seven frames visit all seven and the label shows the initial
  // 0.
  Frames(7);
  EXPECT_EQ(TextOf(score), "0");
  // Written straight to the field, with no variable told about it; only polling can notice the
  // change.
  Progress::score = 99;
  int frames = 0;
  // The limit of 20 ends the loop if the label never changes, and the upper bound below then fails
  // instead of the test hanging.
  while (TextOf(score) != "99" && frames < 20) {
    Frames(1);
    ++frames;
  }
  EXPECT_GE(frames, 1);
  EXPECT_LE(frames, 7);
}

// Both labels ask for `item` and at first share the global variable. Once the panel's scope has
// its own, only the label inside the panel moves to it.
TEST_F(ViewModelTest, ShadowingANameMovesOnlyTheBindingsBelowTheNewScope) {
  ViewModel::Initialize();
  Global()->Set("item", Value("shared"));
  GameObject* outside = Label("Outside");
  ViewModel::AddAssignment(outside, "text", "item");
  GameObject* panel = GameObject::Create("Panel");
  ViewModel* panelScope = panel->AddComponent<ViewModel>();
  GameObject* inside = Label("Inside", panel);
  ViewModel::AddAssignment(inside, "text", "item");
  Frames(1);
  EXPECT_EQ(TextOf(inside), "shared");

  panelScope->Set("item", Value("mine"));
  Frames(1);
  EXPECT_EQ(TextOf(inside), "mine");
  EXPECT_EQ(TextOf(outside), "shared");
  // The inner binding must have let go of the global variable, or this change would overwrite
  // "mine".
  Global()->Set("item", Value("changed"));
  Frames(1);
  EXPECT_EQ(TextOf(inside), "mine");
  EXPECT_EQ(TextOf(outside), "changed");
}

TEST_F(ViewModelTest, ANameNobodyDefinesIsCreatedInTheAskingScope) {
  ViewModel::Initialize();
  GameObject* panel = GameObject::Create("Panel");
  ViewModel* panelScope = panel->AddComponent<ViewModel>();
  GameObject* label = Label("Coins", panel);
  // `nobody` has no definition anywhere and counts as null, which adds nothing to the text: "x",
  // nothing, then 20 gives "x20".
  ViewModel::AddAssignment(label, "text", "\"x\" + nobody + Progress.coin");
  Frames(1);
  // Checks that the variable exists before reading it, since a null value alone would not tell an
  // undefined name from a created one.
  ASSERT_NE(panelScope->FindLocal("nobody"), nullptr);
  EXPECT_EQ(panelScope->Get("nobody"), Value());
  EXPECT_EQ(Global()->FindLocal("nobody"), nullptr);
  EXPECT_EQ(panelScope->Get("Progress"), Value(engine::Reflection().Find("Progress")))
      << "a game type of that name is a type reference";
  EXPECT_EQ(TextOf(label), "x20");
}

TEST_F(ViewModelTest, AWakingScopeExposesTheGameComponentsOfItsObject) {
  RegisterPanelShopOnce();
  ViewModel::Initialize();
  GameObject* panel = GameObject::Create("PanelShop");
  // The script goes on the object before the scope does, because the scope exposes the components
  // it finds when it wakes.
  PanelShop* shop = panel->AddComponent<PanelShop>();
  ViewModel* scope = panel->AddComponent<ViewModel>();
  GameObject* label = Label("Price", panel);
  ViewModel::AddAssignment(label, "text", "price + \" for \" + Buy(2)");
  Frames(3);
  EXPECT_EQ(TextOf(label), "5 for 2");
  // Three frames have run, yet `Buy(2)` was evaluated once: repeated evaluation would have raised
  // the count beyond 2.
  EXPECT_EQ(shop->bought, 2);
  ASSERT_NE(scope->FindLocal("price"), nullptr);
  EXPECT_TRUE(scope->FindLocal("price")->reflection().has_value());
  EXPECT_EQ(Global()->FindLocal("price"), nullptr);

  // "total" listens to price (its own scope) and coin (the global one).
  scope->FindLocal("total")->Update();
  Global()->SetDirty("coin");
  EXPECT_TRUE(scope->FindLocal("total")->isDirty());
}

}  // namespace
}  // namespace binding_test
