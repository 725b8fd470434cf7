/*
 * Tests the variables of a view model: when a new value counts as a change, how changes reach
 * bindings and listening variables, and what is logged when a link or a binding fails. The fixture
 * makes one scope, and Bind puts counting bindings under it. A test sets values, which marks
 * variables dirty, and then runs frames, in which the scope updates the bindings. Many tests run a
 * frame and reset the counters first, so that the initial update is not counted.
 */
#include "binding/mvvm_variable.h"

#include "binding/assignment.h"
#include "binding_test_support.h"

namespace binding_test {
namespace {

using engine::LogCapture;
using engine::Value;
using Kestrav::MvvmVariable;
using Kestrav::ViewModel;

// A binding that counts its updates (and can fail on them).
class CountingAssignment final : public Kestrav::Assignment {
 public:
  int updates = 0;
  bool fails = false;
  void UpdateAssignment() override {
    // Calls that find nothing to do are left out, so the counter shows real re-runs. A run that
    // fails is still counted, since the throw comes after the increment.
    if (!TakeDirty()) return;
    ++updates;
    if (fails) throw std::runtime_error("boom");
  }
};

class MvvmVariableTest : public BindingTest {
 protected:
  // The base constructor has already registered the types, opened a fresh store and started the
  // loop when this body runs.
  MvvmVariableTest() {
    ViewModel::Initialize();
    scope = engine::GameObject::Create("Scope")->AddComponent<ViewModel>();
  }
  CountingAssignment* Bind(const std::string& script) {
    // The bound object is a child of the scope's object, so the names in its script are looked up
    // in `scope`.
    auto* a = engine::GameObject::Create("Bound", scope->gameObject())->AddComponent<CountingAssignment>();
    a->SetAssignment("count", script);
    return a;
  }
  ViewModel* scope;
};

// The old value is converted to the new value's kind before comparing: integer 5 on the text "5"
// reads the text as 5 and finds no change. If the conversion fails, as with 3 on "abc", it is a
// change. Null matches only null, so 0 on null is a change, and lists match by identity.
TEST_F(MvvmVariableTest, AValueEqualByTheNewValuesKindIsNoChange) {
  Value list = Value::NewList({Value(1)});
  struct Row {
    const char* what;
    Value before, after;
    bool changes;
  };
  const Row rows[] = {
      {"int 5 on float 5.0", Value(5.f), Value(5), false},
      {"the same text", Value("5"), Value("5"), false},
      {"int 5 on the text 5", Value("5"), Value(5), false},
      {"the text 5 on int 5", Value(5), Value("5"), false},
      {"true on 1", Value(1), Value(true), false},
      {"the text True on true", Value(true), Value("True"), false},
      {"the same list", list, list, false},
      {"another list with the same items", list, Value::NewList({Value(1)}), true},
      {"a number on text that is no number", Value("abc"), Value(3), true},
      {"null on null", Value(), Value(), false},
      {"null on a value", Value(5), Value(), true},
      {"zero on null", Value(), Value(0), true},
      {"another float", Value(0.5f), Value(0.25f), true},
  };
  for (const Row& row : rows) {
    std::shared_ptr<MvvmVariable> v = scope->CreateVariable("v");
    v->SetValue(row.before);
    // Clears the dirty mark left by the first value, so that the check below sees the effect of
    // the second one alone.
    v->Update();
    v->SetValue(row.after);
    EXPECT_EQ(v->isDirty(), row.changes) << row.what;
    if (row.changes) {
      EXPECT_EQ(v->GetValue(), row.after) << row.what;
    }
  }
  // Contents changed in place are not seen: the owner marks the variable dirty.
  std::shared_ptr<MvvmVariable> v = scope->CreateVariable("list");
  v->SetValue(list);
  v->Update();
  list.AsList()->push_back(Value(2));
  v->SetValue(list);
  EXPECT_FALSE(v->isDirty());
}

TEST_F(MvvmVariableTest, AChangeReRunsEachBindingOnceInTheScopesNextFrame) {
  CountingAssignment* first = Bind("aa + 1");
  CountingAssignment* second = Bind("aa * 2");
  Frames(1);
  first->updates = second->updates = 0;
  scope->Set("aa", Value(3));
  scope->Set("aa", Value(4));
  EXPECT_EQ(first->updates, 0) << "nothing runs before the scope's frame";
  // A second frame shows that the bindings do not run again when nothing new has changed.
  Frames(2);
  EXPECT_EQ(first->updates, 1);
  EXPECT_EQ(second->updates, 1);
}

// The failing binding is attached first, so the other one would be skipped if the exception ended
// the pass over the bindings.
TEST_F(MvvmVariableTest, AFailingBindingIsLoggedAndTheNextStillRuns) {
  CountingAssignment* failing = Bind("aa");
  CountingAssignment* next = Bind("aa");
  failing->fails = true;
  LogCapture log;
  scope->Set("aa", Value(1));
  Frames(1);
  EXPECT_TRUE(log.Contains("boom"));
  EXPECT_TRUE(log.Contains("[Mvvm] Variable update error 'aa' at 'aa'"));
  EXPECT_EQ(next->updates, 1);
}

TEST_F(MvvmVariableTest, AListeningCycleIsDirtiedOncePerChange) {
  CountingAssignment* onA = Bind("aa");
  CountingAssignment* onB = Bind("bb");
  CountingAssignment* onC = Bind("cc");
  std::shared_ptr<MvvmVariable> a = scope->GetVariable("aa"), b = scope->GetVariable("bb"),
                                c = scope->GetVariable("cc");
  a->AddListeningVariable(c.get());  // a <- c <- b <- a
  c->AddListeningVariable(b.get());
  b->AddListeningVariable(a.get());
  Frames(1);
  onA->updates = onB->updates = onC->updates = 0;
  // The mark spreads at once, before a frame runs: b marks c, c marks a, and a comes back to b,
  // which is already dirty, so the spreading stops there.
  b->SetValue(Value(1));
  EXPECT_TRUE(a->isDirty() && b->isDirty() && c->isDirty());
  Frames(2);
  EXPECT_EQ(onA->updates, 1);
  EXPECT_EQ(onB->updates, 1);
  EXPECT_EQ(onC->updates, 1);
}

// The task does not complete at once even though nothing is pending. Waiting asks for one more
// pass, and the binding runs in it although no value changed.
TEST_F(MvvmVariableTest, WhenCleanOnACleanVariableWaitsForOneUpdatePass) {
  CountingAssignment* a = Bind("aa");
  Frames(1);
  a->updates = 0;
  engine::Task<void> clean = scope->WhenClean("aa");
  EXPECT_FALSE(clean.IsCompleted());
  Frames(1);
  EXPECT_TRUE(clean.IsCompleted());
  EXPECT_EQ(a->updates, 1);
}

TEST_F(MvvmVariableTest, BrokenLinksAreLoggedAndIgnored) {
  CountingAssignment* a = Bind("aa");
  std::shared_ptr<MvvmVariable> v = scope->GetVariable("aa"), w = scope->GetVariable("ww");
  LogCapture log;
  // Bind has already attached this binding to `aa`, so this is a second attach. In the same way,
  // the second of the two identical calls below is the one that logs.
  v->AttachAssignment(a);
  v->AddListeningVariable(w.get());
  v->AddListeningVariable(w.get());
  w->RemoveBroadcastVariable(scope->GetVariable("zz").get());
  v->DetachAssignment(a);
  v->DetachAssignment(a);
  EXPECT_TRUE(log.Contains("[Mvvm] Variable 'aa' try to attach the same assignment 'aa'!"));
  EXPECT_TRUE(log.Contains("[Mvvm] Variable 'aa' try to add the same listening variable 'ww'!"));
  EXPECT_TRUE(log.Contains("[Mvvm] Tried to remove broadcast variable 'zz' from variable 'ww', but it doesn't exist!"));
  EXPECT_TRUE(log.Contains("[Mvvm] Tried to detach variable 'aa' from assignment 'aa', but it doesn't exist!"));
  // The repeated attach left no extra entry behind, so one successful detach empties the list.
  EXPECT_EQ(v->assignmentCount(), 0u);
}

}  // namespace
}  // namespace binding_test
