/*
 * Runs small scripts through the binding expression parser and evaluator and compares the result,
 * its kind or the exact error. Most tests are tables: Check hands a row to Evaluate, which parses
 * the script, connects a variable to each name it lists, evaluates it and copies the variables
 * back. Counter and Shape are registered with reflection so that scripts can read members and call
 * methods on something real. Other tests look at the parsed tree itself, at the nesting and number
 * limits, and at how floats and lists turn into text.
 */
#include "binding/expression.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>

#include "binding/conversions.h"
#include "binding/value_variable.h"
#include "engine/core/log.h"
#include "engine/core/reflection.h"

namespace {

using namespace engine;
using Kestrav::Expression;
using Kestrav::ValueVariable;

enum class Shape { Round = 1, Square = 2 };

struct Counter : Object {
  ENGINE_REFLECTED(Counter)
  static inline int32_t total = 7;
  int32_t count = 3;
  int32_t calls = 0;
  int32_t Bump() { return ++calls; }
  // Keeps the two arguments apart in the result: Add(1, 2) gives 102, and swapped arguments would
  // give 201.
  int32_t Add(int32_t a, int32_t b) { return a * 100 + b; }
  std::string Pick(Shape s) { return s == Shape::Round ? "round" : "square"; }
  int32_t doubled() const { return count * 2; }
};

// The local static registers both types on the first call and hands out the same pointer
// afterwards, so the tests can call this in any order without registering a name twice. A lookup
// of "Shape" by name works only after some call to this function.
const TypeInfo* CounterType() {
  static const TypeInfo* type = [] {
    Registry& r = Reflection();
    r.Enum<Shape>("Shape", Assembly::Game, {{"Round", 1}, {"Square", 2}});
    return r.Class<Counter>("Counter", Assembly::Game)
        .StaticField("total", &Counter::total)
        .Field("count", &Counter::count)
        .Property("doubled", &Counter::doubled)
        .Method("Bump", &Counter::Bump)
        .Method("Add", &Counter::Add, {"a", {"b", Value(10)}})
        .Method("Pick", &Counter::Pick, {"s"})
        .type();
  }();
  return type;
}

// The callable carries the counter's life handle, which lets a call made after the counter is
// destroyed be refused instead of running on dead memory.
Value MethodOf(Counter& c, std::string_view name) {
  return Value(Callable{CounterType()->FindMethod(name), ObjectRef{c.life(), nullptr}});
}

using Vars = std::map<std::string, Value>;

// When evaluation throws, only `error` is filled; `text` stays empty and `kind` stays Null.
struct Outcome {
  std::string text;
  ValueKind kind = ValueKind::Null;
  std::string error;
};

// Parses and evaluates `script` with each name connected to a variable
// holding its entry of `vars` (null when absent); assignments write back.
Outcome Evaluate(const std::string& script, Vars& vars) {
  Outcome out;
  try {
    Expression e(script);
    std::map<std::string, std::shared_ptr<ValueVariable>> held;
    for (const std::string& name : e.variableList()) {
      // Looks before it reads, because indexing the map with an absent name would insert it.
      held[name] = std::make_shared<ValueVariable>(vars.count(name) ? vars[name] : Value());
      e.ConnectVariable(name, held[name]);
    }
    Value v = e.Eval();
    out.text = Kestrav::ToText(v);
    out.kind = v.kind();
    // Reached only when evaluation succeeded, so a script that throws leaves the caller's `vars`
    // as they were.
    for (auto& [name, variable] : held) vars[name] = variable->GetValue();
  } catch (const std::exception& ex) {
    // Parsing happens in the Expression constructor inside the same try, so parse errors and
    // evaluation errors both end up here.
    out.error = ex.what();
  }
  return out;
}

struct Case {
  const char* script;
  Vars vars;
  const char* text;  // the text form of the result, or the exact error
  // Not compared in rows whose script ends in an error.
  ValueKind kind;
};

class ExpressionCases : public ::testing::Test {
 protected:
  void Check(const std::vector<Case>& cases) {
    for (const Case& c : cases) {
      // Evaluate writes assignments back, so it gets a copy and the row's own variables stay
      // untouched.
      Vars vars = c.vars;
      Outcome out = Evaluate(c.script, vars);
      // An unexpected error is compared with the expected text and fails there. A row that expects
      // an error but evaluates fails at the text comparison below, so neither slips through.
      if (!out.error.empty()) {
        EXPECT_EQ(out.error, c.text) << "script: " << c.script;
        continue;
      }
      EXPECT_EQ(out.text, c.text) << "script: " << c.script;
      EXPECT_EQ(ValueKindName(out.kind), std::string(ValueKindName(c.kind))) << "script: " << c.script;
    }
  }
  static constexpr ValueKind F = ValueKind::Float, I = ValueKind::Int, B = ValueKind::Bool,
                             S = ValueKind::String, N = ValueKind::Null, C = ValueKind::Color;
};

// Integers become floats too: `index + 1` with the integer 0 gives the float 1. Null counts as 0,
// true as 1, and text is read as a number or raises an error. Equal operators group from the left,
// so 10 - 4 - 3 is 3 and not 9.
TEST_F(ExpressionCases, ArithmeticIsFloatAndAssociatesLeftToRight) {
  // A remainder takes the sign of its left operand, so (0 - 7) % 3 is -1. Without the parentheses
  // 7 % 3 is 1 and the subtraction gives the same -1. Dividing by zero yields Infinity or NaN, not
  // an error.
  Check({
      {"2 + 3 * 4", {}, "14", F},
      {"(2 + 3) * 4", {}, "20", F},
      {"10 - 4 - 3", {}, "3", F},
      {"8 / 2 / 2", {}, "2", F},
      {"1 + 2", {}, "3", F},
      {"index + 1", {{"index", Value(0)}}, "1", F},
      {"0.5 + 0.25", {}, "0.75", F},
      {"-aa * bb", {{"aa", Value(2)}, {"bb", Value(3)}}, "-6", F},
      {"--aa", {{"aa", Value(2)}}, "2", F},
      {"1 / 0", {}, "Infinity", F},
      {"1 % 0", {}, "NaN", F},
      {"0 - 7 % 3", {}, "-1", F},
      {"(0 - 7) % 3", {}, "-1", F},
      {"aa * 2", {{"aa", Value("1.5")}}, "3", F},
      {"aa + 1", {{"aa", Value(true)}}, "2", F},
      {"nothing + 1", {}, "1", F},
      {"1000000 * 1000000", {}, "1000000000000", F},
      {"1000000 * 1000000 * 1000", {}, "1E+15", F},
      {"aa * 2", {{"aa", Value("abc")}}, "Cannot read 'abc' (string) as a number", F},
  });
}

// `&&` and `||` share one level and group from the left, unlike in C++. With aa true and cc false,
// `aa || bb && cc` is (true || null) && false, so False; C++ grouping would give True. Text counts
// as a truth value only if it reads as true or false, in any case of letters: "TRUE" works and
// "maybe" is an error.
TEST_F(ExpressionCases, LogicTernaryAndTruth) {
  // `missing.field` throws when it is evaluated, because its source is null. A plain result in
  // those rows proves that the operand was skipped.
  Check({
      {"aa || bb && cc", {{"aa", Value(true)}, {"cc", Value(false)}}, "False", B},
      {"!flag", {}, "True", B},
      {"!aa", {{"aa", Value("TRUE")}}, "False", B},
      {"cc ? aa : bb + 1", {{"cc", Value(false)}, {"aa", Value(1)}, {"bb", Value(4)}}, "5", F},
      {"cc ? aa : bb", {{"cc", Value("false")}, {"aa", Value("yes")}, {"bb", Value("no")}}, "yes", S},
      {"cc ? aa : bb", {{"cc", Value(0.f)}, {"aa", Value("yes")}, {"bb", Value("no")}}, "no", S},
      {"aa ? bb ? 1 : 2 : 3", {{"aa", Value(true)}, {"bb", Value(false)}}, "2", F},
      // Only the chosen branch and the needed operand run.
      {"aa ? 1 : missing.field", {{"aa", Value(true)}}, "1", F},
      {"aa && missing.field", {{"aa", Value(false)}}, "False", B},
      {"aa || missing.field", {{"aa", Value(1)}}, "True", B},
      {"aa && bb", {{"aa", Value(true)}, {"bb", Value("maybe")}}, "Cannot read 'maybe' (string) as true or false",
       B},
  });
}

// The choice between adding and joining is made at each `+` from left to right. In `1 + 2 + "x"`
// the numbers are summed first, giving "3x"; in `"x" + 1 + 2` the text comes first, giving "x12".
// Null joins as empty text.
TEST_F(ExpressionCases, TextJoinsWhenEitherSideIsText) {
  Check({
      {"\"Level \" + nn", {{"nn", Value(5)}}, "Level 5", S},
      {"\"Level \" + nn", {}, "Level ", S},
      {"nn + \" left\"", {{"nn", Value(2.5f)}}, "2.5 left", S},
      {"\"on: \" + flag", {{"flag", Value(true)}}, "on: True", S},
      {"1 + 2 + \"x\"", {}, "3x", S},
      {"\"x\" + 1 + 2", {}, "x12", S},
  });
}

// The right operand is turned into the left one's kind. In `"5.0" == aa` the integer 5 becomes the
// text "5", which differs from "5.0". In `aa < "10"` the text becomes 10, so 9 is smaller,
// although as text "9" would sort after "10". Null equals null but not 0.
TEST_F(ExpressionCases, ComparisonsConvertByTheLeftOperand) {
  // Lists compare by identity: the same list on both sides is equal, while a second list with the
  // same item is not.
  Value list = Value::NewList({Value(1)});
  Check({
      {"aa == \"5\"", {{"aa", Value(5)}}, "True", B},
      {"\"5\" == aa", {{"aa", Value(5)}}, "True", B},
      {"\"5.0\" == aa", {{"aa", Value(5)}}, "False", B},
      {"aa == 5", {{"aa", Value(5)}}, "True", B},
      {"aa == bb", {{"aa", Value(true)}, {"bb", Value(1)}}, "True", B},
      {"null == xx", {}, "True", B},
      {"xx != null", {}, "False", B},
      {"xx == 0", {}, "False", B},
      {"aa == bb", {{"aa", list}, {"bb", list}}, "True", B},
      {"aa == bb", {{"aa", list}, {"bb", Value::NewList({Value(1)})}}, "False", B},
      {"aa >= 3", {{"aa", Value(3)}}, "True", B},
      {"aa < \"10\"", {{"aa", Value(9)}}, "True", B},
      {"#ff0000 == #f00", {}, "True", B},
  });
}

// An absent key, index or member reads as null, but reading a member of null is an error that
// names the source in tree form. Thus `aa.bb` on an empty dictionary is null and `aa.bb.cc`
// throws. A fractional index rounds with ties to even: 1.5 picks item 2 and 0.5 picks item 0.
TEST_F(ExpressionCases, MembersOfDictionariesListsTypesAndObjects) {
  Counter counter;
  Value items = Value::NewDict({{"bomb", Value(4)}});
  Value list = Value::NewList({Value("a"), Value("b"), Value("c")});
  // Row order matters here: braced lists are evaluated from left to right, so CounterType() in the
  // `Counter` rows has registered "Shape" before the later rows look it up by name.
  Check({
      {"items.bomb", {{"items", items}}, "4", I},
      {"items[\"bomb\"]", {{"items", items}}, "4", I},
      {"items[key]", {{"items", items}, {"key", Value("bomb")}}, "4", I},
      {"items.rocket", {{"items", items}}, "", N},
      {"items[1]", {{"items", items}}, "", N},
      {"list[1.5]", {{"list", list}}, "c", S},
      {"list[0.5]", {{"list", list}}, "a", S},
      {"list[7]", {{"list", list}}, "", N},
      {"list[0 - 1]", {{"list", list}}, "", N},
      {"-aa.bb", {{"aa", Value::NewDict({{"bb", Value(3)}})}}, "-3", F},
      {"obj.count + obj.doubled", {{"obj", Value::FromObject(&counter)}}, "9", F},
      {"obj.Bump", {{"obj", Value::FromObject(&counter)}}, "", N},
      {"obj.missing", {{"obj", Value::FromObject(&counter)}}, "", N},
      {"Counter.total", {{"Counter", Value(CounterType())}}, "7", I},
      {"Counter.count", {{"Counter", Value(CounterType())}}, "", N},
      {"Shape.Square", {{"Shape", Value(Reflection().Find("Shape"))}}, "2", I},
      {"Shape.Oval", {{"Shape", Value(Reflection().Find("Shape"))}},
       "'Oval' is not a value of the enumeration 'Shape'", I},
      {"missing.field", {}, "OP member source 'missing' is null!", N},
      {"aa.bb.cc", {{"aa", Value::NewDict()}}, "OP member source 'member(aa,bb)' is null!", N},
  });
}

// Arguments are converted to the parameter types: "3" and true make 3 * 100 + 1 = 301. A left-out
// `b` takes its default 10, so Add(1) is 110, and a surplus argument is dropped. An enumeration
// parameter accepts a name in other letter case or a number. Calling a null name gives null
// without evaluating the arguments, or `missing.field` would have thrown.
TEST_F(ExpressionCases, CallsConvertArgumentsAndTakeDefaults) {
  Counter counter;
  Vars methods = {{"Bump", MethodOf(counter, "Bump")},
                  {"Add", MethodOf(counter, "Add")},
                  {"Pick", MethodOf(counter, "Pick")}};
  // Copies the method table for one row and adds its extra variables; insert keeps the method if a
  // name is in both.
  auto with = [&](Vars extra) {
    Vars v = methods;
    v.insert(extra.begin(), extra.end());
    return v;
  };
  Check({
      {"Bump()", methods, "1", I},
      {"Add(1, 2)", methods, "102", I},
      {"Add(1.5, 2.5)", methods, "202", I},  // ties round to even
      {"Add(\"3\", flag)", with({{"flag", Value(true)}}), "301", I},
      {"Add(1)", methods, "110", I},
      {"Add(1, 2, 3)", methods, "102", I},
      {"Pick(\"square\")", methods, "square", S},
      {"Pick(1)", methods, "round", S},
      {"Add(aa[0], 2)", with({{"aa", Value::NewList({Value(4)})}}), "402", I},
      {"nothing(missing.field)", methods, "", N},
  });
  // One row calls Bump, so a higher count would mean that a call was evaluated more than once.
  EXPECT_EQ(counter.calls, 1);
}

// A conversion failure does not throw: the call logs it and yields null, so `error` stays empty.
TEST(ExpressionCalls, AFailedArgumentConversionIsLoggedAndTheMethodDoesNotRun) {
  Counter counter;
  Vars vars = {{"Add", MethodOf(counter, "Add")}, {"Bump", MethodOf(counter, "Bump")}};
  LogCapture log;
  Outcome out = Evaluate("Add(\"abc\", Bump())", vars);
  EXPECT_EQ(out.error, "");
  EXPECT_EQ(out.kind, ValueKind::Null);
  EXPECT_TRUE(log.Contains("MethodInvoke error: 'Add' Counld not convert parameter0 'abc' to Type 'Int32'"));
  EXPECT_EQ(counter.calls, 1);  // arguments were evaluated, the method was not called
}

TEST(ExpressionCalls, AMethodWhoseObjectIsGoneIsNotCalled) {
  Vars vars;
  {
    Counter counter;
    vars["Bump"] = MethodOf(counter, "Bump");
  }
  LogCapture log;
  Outcome out = Evaluate("Bump()", vars);
  EXPECT_EQ(out.kind, ValueKind::Null);
  EXPECT_TRUE(log.Contains("MethodInvoke error: 'Bump' has no live object to run on"));
}

// A number literal is a float, while a bare name passes its variable through with its kind, so `aa
// )` stays an integer. A short color doubles its digits: #f80 is #ff8800, whose green is 136 / 255
// = 0.533. A color with a wrong digit count becomes all zeros without an error.
TEST_F(ExpressionCases, LiteralsNamesAndParseErrors) {
  // The number in brackets tells how far reading had got, not where the bad symbol stands: in `aa
  // * * bb` the second star is at index 5, but the message says 9.
  Check({
      // One-character names and names starting with "_" are names.
      {"a + b", {{"a", Value(1)}, {"b", Value(2)}}, "3", F},
      {"_x * 2", {{"_x", Value(4)}}, "8", F},
      {"null", {}, "", N},
      {"true", {{"true", Value(false)}}, "False", B},  // no boolean literals
      {"12", {}, "12", F},
      {"#ff8800", {}, "RGBA(1.000, 0.533, 0.000, 1.000)", C},
      {"#f80", {}, "RGBA(1.000, 0.533, 0.000, 1.000)", C},
      {"#ff880080", {}, "RGBA(1.000, 0.533, 0.000, 0.502)", C},
      {"#12345", {}, "RGBA(0.000, 0.000, 0.000, 0.000)", C},
      {"\"it's\"", {}, "No Operator found [0]@'\"it's\"'", N},  // no quotes inside strings
      {"\"say \" + \"hi\"", {}, "say hi", S},
      // At the top level an unexpected symbol ends the expression.
      {"aa )", {{"aa", Value(1)}}, "1", I},
      {"aa ] bb", {{"aa", Value(1)}}, "1", I},
      {"aa & bb", {{"aa", Value(1)}}, "1", I},
      // The exact messages, with the read index and the script.
      {"(ab", {}, "Expected ')' but empty [3]@'(ab'", N},
      {"ab cd", {}, "No Operator found [5]@'ab cd'", N},
      {"'ab'", {}, "Invalid symbol ''' found [3]@''ab''", N},
      {"ab +", {}, "No token found [4]@'ab +'", N},
      {"(aa, bb)", {}, "Expected ')' but ',' found [7]@'(aa, bb)'", N},
      {"ff(aa, bb", {}, "Expected ',)' but empty [9]@'ff(aa, bb'", N},
      {"aa[1", {}, "Expected ']' but empty [4]@'aa[1'", N},
      {"aa ? bb", {}, "Expected ':' but empty [7]@'aa ? bb'", N},
      {"\"abc", {}, "No Operator found [0]@'\"abc'", N},
      {"12.", {}, "No token found [3]@'12.'", N},
      {"aa * * bb", {}, "Invalid symbol '*' found [9]@'aa * * bb'", N},
      // Evaluation errors.
      {"aa + 1 = 3", {}, "OP assign target 'add(aa,1)' is not a variable name!", N},
  });
}

std::string Repeat(std::string_view part, int times) {
  std::string out;
  for (int i = 0; i < times; ++i) out += part;
  return out;
}

// Every kind of nesting stops at Expression::kMaxDepth with a parse error, at
// the same depth whatever the build, and well before the stack would run out.
TEST(ExpressionLimits, NestingBeyondTheDepthLimitIsAParseErrorNotACrash) {
  // With the limit at 256, `ok` is 126. The passing rows use 126 parentheses or 252 signs, which
  // leaves room for two levels per parenthesis and one per sign. A flat chain counts as nesting
  // too, because 1+1+1 becomes add(add(1,1),1) and grows one level deeper with each sign.
  const int deep = 40000, ok = Expression::kMaxDepth / 2 - 2;
  struct Row {
    std::string name, script;
    bool parses;
  };
  const Row rows[] = {
      {"parentheses", Repeat("(", ok) + "1" + Repeat(")", ok), true},
      {"too many parentheses", Repeat("(", deep) + "1" + Repeat(")", deep), false},
      {"unary minus", Repeat("-", 2 * ok) + "1", true},
      {"too many unary minus", Repeat("-", deep) + "1", false},
      {"too many negations", Repeat("!", deep) + "1", false},
      {"a + chain", "1" + Repeat("+1", 2 * ok), true},
      {"too long a + chain", "1" + Repeat("+1", deep), false},
      {"too long an = chain", "aa" + Repeat("=aa", deep), false},
      {"too long a member chain", "aa" + Repeat("[0]", deep), false},
      {"too many ternaries", Repeat("aa?", deep) + "1" + Repeat(":1", deep), false},
      {"too many nested calls", Repeat("ff(", deep) + "1" + Repeat(")", deep), false},
  };
  for (const Row& row : rows) {
    Vars vars;
    Outcome out = Evaluate(row.script, vars);
    if (row.parses) {
      EXPECT_EQ(out.error, "") << row.name;
    } else {
      // Matches only the start of the message and prints 80 characters of it, because parse errors
      // quote the script and these scripts are very long.
      EXPECT_TRUE(out.error.starts_with("Nested deeper than 256 levels")) << row.name << ": " << out.error.substr(0, 80);
    }
  }
}

// The first literal is the largest finite float. A 1 with 39 zeros is beyond it, and the 40 in the
// message is the length of that literal. A value too small for a float becomes 0 without an error.
TEST(ExpressionLimits, NumberLiteralsBeyondTheFloatRangeAreAParseError) {
  Vars vars;
  EXPECT_EQ(Evaluate("340282346638528859811704183484516925440", vars).text, "3.4028235E+38");
  const std::string huge = "1" + std::string(39, '0');
  EXPECT_EQ(Evaluate(huge, vars).error, "Number '" + huge + "' is beyond the float range [40]@'" + huge + "'");
  EXPECT_EQ(Evaluate("0." + std::string(60, '0') + "1", vars).text, "0");
}

// Assignment groups from the left with the logic operators and binds tighter than the ternary, but
// looser than arithmetic: `xx = aa + bb` stores the sum, while `xx = aa && bb` stores just aa. In
// the printed tree `ret` wraps an index or the first ternary branch, and `array` holds the
// arguments of a call.
TEST(ExpressionTree, OperatorsBindByLevelAndLeftToRight) {
  struct Shape {
    const char* script;
    const char* tree;
  };
  const Shape shapes[] = {
      {"2 + 3 * 4", "add(2,mul(3,4))"},
      {"10 - 4 - 3", "sub(sub(10,4),3)"},
      {"aa || bb && cc", "land(lor(aa,bb),cc)"},
      {"xx = aa && bb", "land(assign(xx,aa),bb)"},
      {"xx = cc ? aa : bb", "ternary(assign(xx,cc),ret(aa),bb)"},
      {"xx = aa + bb", "assign(xx,add(aa,bb))"},
      {"cc ? aa : bb + 1", "ternary(cc,ret(aa),add(bb,1))"},
      {"-aa.bb", "neg(member(aa,bb))"},
      {"-aa * bb", "mul(neg(aa),bb)"},
      {"!aa == bb", "eq(invert(aa),bb)"},
      {"aa[bb + 1].cc", "member(member(aa,ret(add(bb,1))),cc)"},
      {"ff(1, gg()).x", "member(call(ff,array(1,call(gg,array()))),x)"},
      {"aa < bb == cc", "eq(lt(aa,bb),cc)"},
  };
  for (const Shape& s : shapes) {
    Expression e(s.script);
    ASSERT_TRUE(e.isVaild()) << s.script;
    EXPECT_EQ(e.rootExpression()->ToString(), s.tree) << s.script;
  }
}

TEST(ExpressionVariables, AssignmentStoresIntoTheVariableAndNamesAreListedOnce) {
  Vars vars = {{"flag", Value(true)}};
  // Parsed as (total = flag) ? 1 : 2, so `total` receives true while the whole expression yields
  // 1.
  Outcome out = Evaluate("total = flag ? 1 : 2", vars);
  EXPECT_EQ(out.text, "1");
  EXPECT_EQ(vars["total"], Value(true));

  Expression e("total = total + aa * aa");
  EXPECT_EQ(e.variableList(), (std::vector<std::string>{"total", "aa"}));
  EXPECT_EQ(e.assignVariableNames(), (std::vector<std::string>{"total"}));
}

// A parse that throws does not replace the tree, so 1 + 1 still evaluates to 2 after the bad
// script. An empty script does not throw and keeps the tree as well. Before the first good parse
// there is no valid tree.
TEST(ExpressionVariables, AFailedParseKeepsThePreviousTree) {
  Expression e;
  EXPECT_THROW(e.Parser("ab cd"), Kestrav::ParseError);
  EXPECT_FALSE(e.isVaild());
  e.Parser("1 + 1");
  EXPECT_THROW(e.Parser("(ab"), Kestrav::ParseError);
  ASSERT_TRUE(e.isVaild());
  EXPECT_EQ(e.Eval(), Value(2.f));
  e.Parser("");
  EXPECT_EQ(e.Eval(), Value(2.f));
}

// Small values stay in plain decimals at 0.0001, while 1e-7 switches to an exponent with at least
// two digits.
TEST(ExpressionText, FloatsPrintInTheirShortestForm) {
  EXPECT_EQ(Kestrav::FormatFloat(3.f), "3");
  EXPECT_EQ(Kestrav::FormatFloat(0.1f), "0.1");
  EXPECT_EQ(Kestrav::FormatFloat(-2.5f), "-2.5");
  EXPECT_EQ(Kestrav::FormatFloat(123456.f), "123456");
  EXPECT_EQ(Kestrav::FormatFloat(0.0001f), "0.0001");
  EXPECT_EQ(Kestrav::FormatFloat(1e-7f), "1E-07");
  EXPECT_EQ(Kestrav::FormatFloat(3.4028235e38f), "3.4028235E+38");
}

// Printing has to stop by itself on a cycle. Only the first eight characters are compared, so the
// depth at which it stops is left open.
TEST(ExpressionText, ListsThatContainThemselvesStillPrint) {
  Value list = Value::NewList({Value(1)});
  list.AsList()->push_back(list);
  std::string text = Kestrav::ToText(list);
  EXPECT_EQ(text.substr(0, 8), "[1, [1, ");
  list.AsList()->clear();  // breaks the cycle so the list is freed
}

}  // namespace
