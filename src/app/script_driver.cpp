/*
 * Runs driver scripts: text files whose lines play the game and check it. Driver::Run splits each
 * line into words and Execute hands them to one command method; the first line that fails ends the
 * script with its name and line number. Pointer and key commands put an input change into
 * `pending_` and run a frame, and the backend's feeder hook applies it through FeedInput. `expect`
 * and `set` share Resolve, which turns a name into a NamedValue to read or write, with the
 * program's expression evaluator for what is no plain name. RunScriptSession wraps all this in a
 * loop and backend of its own.
 */
#include "app/script_driver.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <sstream>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/read_file.h"
#include "engine/core/reflection.h"
#include "engine/core/vector_value.h"
#include "engine/input/input.h"
#include "engine/loop/frame_loop.h"
#include "engine/loop/stop_signals.h"
#include "engine/platform/presentation_backend.h"
#include "engine/platform/screen.h"
#include "engine/render/presentation_types.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"
#include "services/debug_console.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"

namespace hexpop {
namespace {

using engine::Value;
using engine::ValueKind;

// Script points are given on a canvas this wide whatever the real screen size, so one script works
// at several window sizes; ToScreen does the scaling.
constexpr float kReferenceWidth = 1080;

// The one evaluator of the process, empty until SetExpressionEvaluator is called, so its users
// test it before calling it.
ExpressionEvaluator& evaluator() {
  static ExpressionEvaluator e;
  return e;
}

// One failure of a line: what the line wanted and what it met.
struct LineError {
  std::string text;
};

struct Word {
  std::string text;
  // Kept because the quotes themselves are dropped from `text`: ParseLiteral needs to know that
  // "5" in quotes is a string and a bare 5 a number.
  bool quoted = false;
};

// The words of a line: spaces separate; "double quotes" keep spaces inside.
std::vector<Word> Words(std::string_view line) {
  std::vector<Word> out;
  size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
    if (i >= line.size()) break;
    Word word;
    // Quotes count only at the start of a word: `a"b c"` gives the two words `a"b` and `c"`. A
    // quoted word may be empty.
    word.quoted = line[i] == '"';
    if (word.quoted) {
      size_t end = line.find('"', i + 1);
      // A quote that is never closed runs to the end of the line. `i` then ends one past the
      // line's size, which the loops' `<` tests allow for.
      if (end == std::string_view::npos) end = line.size();
      word.text = std::string(line.substr(i + 1, end - i - 1));
      i = end + 1;
    } else {
      size_t end = line.find_first_of(" \t", i);
      if (end == std::string_view::npos) end = line.size();
      word.text = std::string(line.substr(i, end - i));
      i = end;
    }
    out.push_back(word);
  }
  return out;
}

// A finite number: "nan" and "inf" are no count of seconds, frames or pixels.
std::optional<double> Number(const std::string& s) {
  double v = 0;
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  // Text left over after the number refuses it, so "5s" is no number.
  if (ec != std::errc() || end != s.data() + s.size() || !std::isfinite(v)) return std::nullopt;
  return v;
}

// Tells names from expressions for Resolve. The letter ranges are plain ASCII and do not depend on
// the locale.
bool IsIdentifier(std::string_view s) {
  auto letter = [](char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_'; };
  if (s.empty() || !letter(s[0])) return false;
  return std::all_of(s.begin(), s.end(), [&](char c) { return letter(c) || (c >= '0' && c <= '9'); });
}

// "Root/Child/Leaf" from the roots of every loaded scene.
engine::GameObject* FindObject(const std::string& path) {
  size_t slash = path.find('/');
  std::string root = path.substr(0, slash);
  for (engine::Scene* s : engine::World::Get().scenes())
    for (const auto& r : s->roots()) {
      // Several roots may share a name. With a longer path, a root that lacks the child is passed
      // over and the next one of that name is tried; a path of one part gives the first match.
      if (r->name() != root) continue;
      if (slash == std::string::npos) return r.get();
      if (auto* found = r->Find(std::string_view(path).substr(slash + 1))) return found;
    }
  return nullptr;
}

// A property wins over a field of the same name. Resolve treats a null result as "no such member".
const engine::FieldInfo* Member(const engine::TypeInfo* t, const std::string& name) {
  const engine::FieldInfo* f = t->FindProperty(name);
  return f ? f : t->FindField(name);
}

// The placement members of an object's transform, "PATH:Transform.member".
struct TransformMember {
  const char* name;
  engine::Vec3 (engine::Transform::*get)() const;
  void (engine::Transform::*set)(engine::Vec3);
};
// A row here makes a member work in both `expect` and `set`. The names are also spelled out in
// Resolve's error text, which has to be kept in step.
constexpr TransformMember kTransformMembers[] = {
    {"position", &engine::Transform::position, &engine::Transform::SetPosition},
    {"localPosition", &engine::Transform::localPosition, &engine::Transform::SetLocalPosition},
    {"localScale", &engine::Transform::localScale, &engine::Transform::SetLocalScale},
    {"localEulerAngles", &engine::Transform::localEulerAngles, &engine::Transform::SetLocalEulerAngles},
};

// What a NAME of `expect` and `set` stands for: a registered member (static,
// or of an object's component), a member of an object's transform, or an
// object's active state.
struct NamedValue {
  const engine::FieldInfo* field = nullptr;
  engine::Object* receiver = nullptr;  // the component of a component member
  const TransformMember* placement = nullptr;
  engine::GameObject* object = nullptr;  // for the transform and the active state

  // Call this only after Resolve left its error empty; after an error `object` or `receiver` may
  // still be null. The order of the tests matters: a component member has `object` set too, so
  // `field` must be asked first, and an object with neither of the others stands for its active
  // state.
  Value Read() const {
    if (field) return field->Get(receiver);
    if (placement) return engine::VectorValue((object->transform().*placement->get)());
    return Value(object->activeInHierarchy());
  }
};

const TransformMember* FindTransformMember(const std::string& name) {
  for (const TransformMember& m : kTransformMembers)
    if (name == m.name) return &m;
  return nullptr;
}

// "Type.member": a static field or property of a registered type.
// "Path/To/Object:Type.member": a member of that object's component;
// "Path/To/Object:Transform.position" (localPosition, localScale,
// localEulerAngles): its placement; "Path/To/Object.active": whether it is
// active in the scene. Nothing, with no error, when NAME has none of these
// forms (an expression, then); nothing with `error` set when it names
// something that is not there.
std::optional<NamedValue> Resolve(const std::string& name, std::string& error) {
  // The last colon: object names may contain colons, types and members do not.
  size_t colon = name.rfind(':');
  std::string typeAndMember = colon == std::string::npos ? name : name.substr(colon + 1);
  size_t dot = typeAndMember.rfind('.');
  if (dot == std::string::npos) return std::nullopt;
  std::string typeName = typeAndMember.substr(0, dot), member = typeAndMember.substr(dot + 1);
  // Null both for text that cannot be a type name, such as "Root/Panel", and for a name that is
  // not registered; the branches below tell these apart.
  const engine::TypeInfo* type = IsIdentifier(typeName) ? engine::Reflection().Find(typeName) : nullptr;
  NamedValue named;
  // An object's state, unless NAME is a registered type's own member "active".
  if (colon == std::string::npos && member == "active" && !(type && Member(type, member))) {
    // Cuts off the 7 characters of ".active": "Root/Panel.active" looks for the object at
    // "Root/Panel".
    std::string path = name.substr(0, name.size() - 7);
    if (!(named.object = FindObject(path))) error = "no object at \"" + path + "\"";
    return named;
  }
  // "States.coin * 2" is an expression, not the member "coin * 2".
  if (!IsIdentifier(typeName) || !IsIdentifier(member)) return std::nullopt;
  // An unregistered type is no error here: the caller may still try the text as an expression.
  // Transform is let through because its placement members come from kTransformMembers and need no
  // registration.
  if (!type && typeName != "Transform") return std::nullopt;
  if (colon == std::string::npos) {
    if (!type) return std::nullopt;
    // Without an object there is no receiver, so the member has to be static; the error text shows
    // the form that names an object.
    named.field = Member(type, member);
    if (!named.field)
      error = "type " + typeName + " has no member \"" + member + "\"";
    else if (!named.field->isStatic)
      error = typeName + "." + member + " is not static; name an object: PATH:" + typeName + "." + member;
    return named;
  }
  std::string path = name.substr(0, colon);
  named.object = FindObject(path);
  if (!named.object) {
    error = "no object at \"" + path + "\"";
    return named;
  }
  // Only "Transform" gets here without a type, because of the test further up. If Transform is
  // registered, the component search below handles it like any other type.
  if (!type) {
    if (!(named.placement = FindTransformMember(member)))
      error = "Transform has no member \"" + member + "\" (position, localPosition, localScale, localEulerAngles)";
    return named;
  }
  named.field = Member(type, member);
  if (!named.field) {
    error = "type " + typeName + " has no member \"" + member + "\"";
    return named;
  }
  // The first component that is of the type or derives from it is taken, so a base type's name
  // finds a derived component. Components without type information are skipped.
  for (const auto& c : named.object->components())
    if (c->GetTypeInfo() && c->GetTypeInfo()->IsA(type)) {
      named.receiver = c.get();
      return named;
    }
  error = "\"" + path + "\" has no " + typeName;
  return named;
}

// "1.5,2" or "1,2,3": the numbers of a vector VALUE; nothing for anything else.
std::optional<std::vector<float>> VectorLiteral(const std::string& text) {
  // The comma is what makes a vector: "1.5" alone stays a plain number.
  if (text.find(',') == std::string::npos) return std::nullopt;
  std::vector<float> components;
  size_t start = 0;
  // The `<=` gives a trailing comma one more, empty part, which Number refuses. For "1," the
  // second round starts at 2, the size of the text, and the whole literal is rejected; "1,2" ends
  // with start at 4, past its size of 3.
  while (start <= text.size()) {
    size_t end = std::min(text.find(',', start), text.size());
    std::optional<double> n = Number(text.substr(start, end - start));
    if (!n) return std::nullopt;
    components.push_back(float(*n));
    start = end + 1;
  }
  return components;
}

// The numbers of a vector value (a list of numbers); nothing for anything else.
std::optional<std::vector<float>> VectorOf(const Value& v) {
  // An empty list is not a vector, so Show calls it "a list" and Compare refuses to match it with
  // a vector.
  if (!v.Is(ValueKind::List) || v.AsList()->empty()) return std::nullopt;
  std::vector<float> components;
  for (const Value& item : *v.AsList()) {
    if (!item.IsNumber()) return std::nullopt;
    components.push_back(item.ToFloat());
  }
  return components;
}

// For messages only. Floats go through a stream, which prints six significant digits, so two
// values that differ further down can look the same in a failure.
std::string Show(const Value& v) {
  switch (v.kind()) {
    case ValueKind::Null: return "null";
    case ValueKind::Bool: return v.AsBool() ? "true" : "false";
    case ValueKind::Int: return std::to_string(v.AsInt());
    case ValueKind::Float: {
      std::ostringstream s;
      s << v.AsFloat();
      return s.str();
    }
    case ValueKind::String: return "\"" + v.AsString() + "\"";
    case ValueKind::List:
      if (std::optional<std::vector<float>> vector = VectorOf(v)) {
        std::ostringstream s;
        for (size_t i = 0; i < vector->size(); ++i) s << (i ? "," : "") << (*vector)[i];
        return s.str();
      }
      return "a list";
    default: return std::string("a ") + engine::ValueKindName(v.kind());
  }
}

// Unquoted text is tried as true, false, null and a number, and otherwise is a string, so a
// one-word string needs no quotes.
Value ParseLiteral(const std::string& text, bool quoted) {
  if (quoted) return Value(text);
  if (text == "true") return Value(true);
  if (text == "false") return Value(false);
  if (text == "null") return Value();
  if (auto n = Number(text)) {
    // "5" becomes an Int, "5.0" and "5e0" a Float. A whole number outside the 32-bit range, such
    // as 3000000000, becomes a Float too, since casting it to int32_t would be undefined.
    if (text.find_first_of(".eE") == std::string::npos && std::abs(*n) < 2147483648.0) return Value(int32_t(*n));
    return Value(float(*n));
  }
  return Value(text);
}

// The margin follows `b`, the wanted value: 0.0001 for values up to 1, and in proportion above
// that, so 5000 is matched within about 0.5. Use `~` in a script for a chosen margin.
bool NearlyEqual(float a, float b) { return std::abs(a - b) <= 1e-4f * std::max(1.f, std::abs(b)); }

// Whether `found OP wanted` holds; nullopt when OP does not apply to these
// kinds. A string is compared with the value's text as written. A vector
// VALUE ("1.5,2") names the first components of a vector; `~` compares
// numbers and vectors within `tolerance`.
std::optional<bool> Compare(const Value& found, const std::string& op, const Value& wanted, const std::string& text,
                            float tolerance) {
  // Strings are compared with the raw text and not with `wanted`: for a string value of "5", `==
  // 5` holds although the literal 5 was parsed as an Int.
  if (found.Is(ValueKind::String)) {
    if (op == "contains") return found.AsString().find(text) != std::string::npos;
    if (op == "==") return found.AsString() == text;
    if (op == "!=") return !(found.AsString() == text);
    return std::nullopt;
  }
  if (op == "contains") return std::nullopt;
  auto same = [&](float a, float b) { return op == "~" ? std::abs(a - b) <= tolerance : NearlyEqual(a, b); };
  if (std::optional<std::vector<float>> expected = VectorLiteral(text)) {
    std::optional<std::vector<float>> vector = VectorOf(found);
    // The literal may be shorter than the vector, and the rest is not looked at: (1,2,3) == 1,2
    // holds. A longer literal cannot be compared, and neither can vectors by size.
    if (!vector || vector->size() < expected->size() || (op != "==" && op != "!=" && op != "~")) return std::nullopt;
    bool all = true;
    for (size_t i = 0; i < expected->size(); ++i) all = all && same((*vector)[i], (*expected)[i]);
    return op == "!=" ? !all : all;
  }
  if (found.IsNumber() && (wanted.IsNumber() || wanted.Is(ValueKind::Bool))) {
    // A wanted true or false counts as 1 or 0, so a number can be tested against either.
    float a = found.ToFloat(), b = wanted.IsNumber() ? wanted.ToFloat() : (wanted.AsBool() ? 1.f : 0.f);
    if (op == "==" || op == "~") return same(a, b);
    if (op == "!=") return !NearlyEqual(a, b);
    if (op == "<") return a < b;
    // `<=` and `>=` accept near equality so that a rounding error at the limit does not fail a
    // script, while `<` and `>` are exact. A value of 1.00005 thus passes `<= 1` and also `> 1`.
    if (op == "<=") return a <= b || NearlyEqual(a, b);
    if (op == ">") return a > b;
    if (op == ">=") return a >= b || NearlyEqual(a, b);
    return std::nullopt;
  }
  if (op == "~") return std::nullopt;
  // The opposite mix: for a found bool any wanted number but 0 means true, so `expect PATH.active
  // == 1` works.
  Value w = found.Is(ValueKind::Bool) && wanted.IsNumber() ? Value(wanted.ToFloat() != 0) : wanted;
  bool equal = found == w;
  if (op == "==") return equal;
  if (op == "!=") return !equal;
  return std::nullopt;
}

// `value` (what a `set` line gave, `text` as written) in the form a field of
// `type` holds; nothing when it does not fit.
std::optional<Value> ValueForField(const engine::TypeInfo* type, const Value& value, const std::string& text) {
  // A field without a known type, or one that holds a Value of any kind, takes the literal as it
  // was parsed.
  if (!type || type == engine::Reflection().ValueType()) return value;
  switch (type->valueKind) {
    case ValueKind::Int:
      // An enum field accepts the name of one of its values or its number. An unknown name is not
      // a number either, so it ends in nullopt below.
      if (type->typeKind == engine::TypeKind::Enum && value.Is(ValueKind::String))
        for (const auto& [name, number] : type->enumValues)
          if (name == value.AsString()) return Value(number);
      // A Float with a whole value fits an Int field, so 2.0 is taken and 2.5 refused. The range
      // test comes before the cast because an out-of-range cast is undefined.
      if (value.IsNumber() && value.ToFloat() == std::floor(value.ToFloat()) && std::abs(value.ToFloat()) < 2147483648.f)
        return Value(int32_t(value.ToFloat()));
      return std::nullopt;
    case ValueKind::Float:
      if (value.IsNumber()) return Value(value.ToFloat());
      return std::nullopt;
    case ValueKind::Bool:
      if (value.Is(ValueKind::Bool)) return value;
      return std::nullopt;
    // A literal that parsed as something else goes in as it was written: 007 is stored as "007",
    // not as "7".
    case ValueKind::String: return value.Is(ValueKind::String) ? value : Value(text);
    case ValueKind::List:
      if (std::optional<std::vector<float>> vector = VectorLiteral(text)) {
        engine::List items(vector->begin(), vector->end());
        return Value::NewList(std::move(items));
      }
      if (value.Is(ValueKind::List)) return value;
      return std::nullopt;
    default: return value;
  }
}

// Writes `value` to what `named` stands for; an error text when it cannot.
std::optional<std::string> Write(const NamedValue& named, const Value& value, const std::string& text) {
  if (named.field) {
    if (!named.field->set) return named.field->name + " is read-only";
    std::optional<Value> converted = ValueForField(named.field->type, value, text);
    // Refused either by the conversion or by the field's own Set; the script sees the same message
    // for both.
    if (!converted || !named.field->Set(named.receiver, *converted))
      return Show(value) + " does not fit " + named.field->name + " (" +
             (named.field->type ? named.field->type->name : "?") + ")";
    return std::nullopt;
  }
  if (named.placement) {
    std::optional<std::vector<float>> components = VectorLiteral(text);
    // For a {EXPRESSION} the text still has its braces and is no vector literal, so the components
    // come from the evaluated list instead.
    if (!components) components = VectorOf(value);
    if (!components || components->size() > 3) return Show(value) + " is not a vector (X,Y or X,Y,Z)";
    // Starting from the present value lets a short vector keep the other components: 5,6 written
    // to (1,2,3) gives (5,6,3). The size test above keeps the index inside `xyz`.
    engine::Vec3 v = (named.object->transform().*named.placement->get)();
    float* xyz[] = {&v.x, &v.y, &v.z};
    for (size_t i = 0; i < components->size(); ++i) *xyz[i] = (*components)[i];
    (named.object->transform().*named.placement->set)(v);
    return std::nullopt;
  }
  // Only a bool will do here; 1 and 0 are refused, although Compare accepts them.
  if (!value.Is(ValueKind::Bool)) return Show(value) + " is not true or false";
  named.object->SetActive(value.AsBool());
  return std::nullopt;
}

class Driver {
 public:
  Driver(engine::FrameLoop& loop, engine::PresentationBackend& backend, const engine::LogCapture& log)
      : loop_(loop), backend_(backend), log_(log) {
    // The feeder captures `this`, so the destructor has to take it away again before the driver is
    // gone. The backend must therefore outlive the driver, and two drivers on one backend would
    // replace each other's feeder.
    backend_.inputFeeder = [this] { FeedInput(); };
  }
  ~Driver() { backend_.inputFeeder = nullptr; }

  ScriptResult Run(std::string_view script, std::string_view name) {
    std::istringstream lines{std::string(script)};
    std::string line;
    int number = 0, commands = 0;
    while (std::getline(lines, line)) {
      ++number;
      // getline leaves the '\r' of a file with Windows line ends, which would otherwise stick to
      // the last word.
      if (!line.empty() && line.back() == '\r') line.pop_back();
      std::vector<Word> words = Words(line);
      // '#' makes a comment only at the start of a line; later in a line it is an ordinary
      // argument.
      if (words.empty() || words[0].text[0] == '#') continue;
      ++commands;
      // Ends the script as passed, and counts among the commands in the closing message.
      if (words[0].text == "quit") break;
      if (auto error = Execute(words, line)) {
        std::string message = std::string(name) + ":" + std::to_string(number) + ": " + error->text;
        return {false, message};
      }
      // A stop signal or a closed window ends the frames; the lines left never run.
      if (loop_.quitRequested()) return {false, std::string(name) + ":" + std::to_string(number) + ": " + StopReason()};
    }
    return {true, std::string(name) + ": " + std::to_string(commands) + " commands passed"};
  }

 private:
  using Result = std::optional<LineError>;

  // An empty Result means success and one with a value is a failure, which is why the commands
  // write `if (auto e = Arguments(...)) return e;`.
  static Result Fail(std::string text) { return LineError{std::move(text)}; }

  static std::string StopReason() {
    const int signal = engine::CaughtStopSignal();
    return std::string("stopped by ") + (signal ? engine::StopSignalName(signal) : "a quit request") +
           " during this line; the script did not finish";
  }

  // Gets the raw line besides the words because log-contains and console need the text with its
  // spaces and quotes, which splitting loses.
  Result Execute(const std::vector<Word>& words, const std::string& line) {
    std::vector<std::string> w;
    for (const Word& word : words) w.push_back(word.text);
    const std::string& c = w[0];
    if (c == "wait") return Wait(w);
    if (c == "frames") return Frames(w);
    // The lists are button states, one frame each: tap goes down and up again, press leaves the
    // button down until a release, and move keeps it as it is.
    if (c == "tap") return Pointer(w, {true, false});
    if (c == "press") return Pointer(w, {true});
    if (c == "move") return Pointer(w, {});
    if (c == "release") return Pointer(w, {false});
    if (c == "click") return Click(w);
    if (c == "key") return Key(w);
    if (c == "screenshot") return Screenshot(w);
    if (c == "resize") return Resize(w);
    // The word at index 3 is VALUE; whether it was quoted decides if it is a string or a literal.
    if (c == "expect") return Expect(w, words.size() >= 4 && words[3].quoted);
    if (c == "set") return Set(words);
    if (c == "log-contains") return LogContains(line);
    if (c == "console") return Console(line);
    if (c == "focus") return Focus(w);
    return Fail("unknown command \"" + c + "\" (expected wait, frames, tap, press, move, release, click, key, "
                "screenshot, resize, expect, set, log-contains, console, focus or quit)");
  }

  Result Arguments(const std::vector<std::string>& w, size_t n, const char* usage) {
    // `w` includes the command itself, hence one more than the `n` arguments.
    if (w.size() == n + 1) return std::nullopt;
    return Fail(std::string("usage: ") + usage + " (found " + std::to_string(w.size() - 1) + " arguments)");
  }

  Result Wait(const std::vector<std::string>& w) {
    if (auto e = Arguments(w, 1, "wait SECONDS")) return e;
    auto s = Number(w[1]);
    if (!s || *s < 0 || *s > 1e6) return Fail("wait: \"" + w[1] + "\" is not a number of seconds (0 to 1000000)");
    loop_.AdvanceSeconds(*s);
    return std::nullopt;
  }

  Result Frames(const std::vector<std::string>& w) {
    if (auto e = Arguments(w, 1, "frames N")) return e;
    auto n = Number(w[1]);
    // The upper limit also keeps the cast to int below in range.
    if (!n || *n < 0 || *n != std::floor(*n) || *n > 1e8)
      return Fail("frames: \"" + w[1] + "\" is not a whole number of frames (0 to 100000000)");
    loop_.RunFrames(int(*n));
    return std::nullopt;
  }

  // Reference-canvas point (x right, y down from the top-left of the
  // 1080-wide reference) to screen pixels (y up from the bottom).
  static engine::Vec2 ToScreen(float x, float y) {
    // Width alone sets the scale, for y as well. On a 540x960 screen k is 0.5, so the point 540
    // 100 becomes x 270 and y 960 - 50 = 910.
    float k = float(engine::Screen::width()) / kReferenceWidth;
    return {x * k, float(engine::Screen::height()) - y * k};
  }

  // Moves the mouse to the point and, frame by frame, sets the button to
  // each of `buttonStates` (none: one frame with the button as it is).
  Result Pointer(const std::vector<std::string>& w, std::vector<bool> buttonStates) {
    if (auto e = Arguments(w, 2, (w[0] + " X Y").c_str())) return e;
    auto x = Number(w[1]), y = Number(w[2]);
    if (!x || !y) return Fail(w[0] + ": \"" + w[1] + " " + w[2] + "\" is not a point");
    PointerFrames(ToScreen(float(*x), float(*y)), std::move(buttonStates));
    return std::nullopt;
  }

  void PointerFrames(engine::Vec2 screen, std::vector<bool> buttonStates) {
    // An empty list repeats the last state, so a move between press and release is a drag.
    if (buttonStates.empty()) buttonStates.push_back(buttonHeld_);
    for (bool down : buttonStates) {
      pending_ = [screen, down] {
        engine::Input::SetMousePosition(screen);
        engine::Input::SetMouseButton(0, down);
      };
      buttonHeld_ = down;
      // Each state gets a frame of its own; with down and up set in the same frame, the game would
      // see just the last of them.
      loop_.RunFrame();
    }
  }

  // Presses the mouse at the object's centre instead of calling the object, so the click takes the
  // way of real input and needs the object to be reachable there.
  Result Click(const std::vector<std::string>& w) {
    if (auto e = Arguments(w, 1, "click PATH")) return e;
    engine::GameObject* o = FindObject(w[1]);
    if (!o) return Fail("click: no object at \"" + w[1] + "\"");
    if (!o->activeInHierarchy()) return Fail("click: \"" + w[1] + "\" is not active");
    auto* rt = o->GetComponent<engine::RectTransform>();
    auto* canvas = o->GetComponentInParent<engine::Canvas>();
    if (!rt || !canvas) return Fail("click: \"" + w[1] + "\" is not a UI object (no rect transform under a canvas)");
    // Laid out first so that the corners reflect changes made since the last frame. The midpoint
    // of two opposite corners is the centre even for a turned rectangle.
    canvas->Layout();
    engine::Vec3 corners[4];
    rt->GetWorldCorners(corners);
    engine::Vec2 centre = canvas->CanvasToScreen((corners[0].xy() + corners[2].xy()) / 2);
    PointerFrames(centre, {true, false});
    return std::nullopt;
  }

  Result Key(const std::vector<std::string>& w) {
    if (auto e = Arguments(w, 1, "key NAME")) return e;
    engine::KeyCode key = engine::KeyCodeFromName(w[1]);
    if (key == engine::KeyCode::None) return Fail("key: unknown key \"" + w[1] + "\" (names like A, Alpha1, Space, Escape, F11)");
    // One frame with the key down and one with it up, as for a tap.
    for (bool down : {true, false}) {
      pending_ = [key, down] { engine::Input::SetKey(key, down); };
      loop_.RunFrame();
    }
    return std::nullopt;
  }

  Result Screenshot(const std::vector<std::string>& w) {
    if (auto e = Arguments(w, 1, "screenshot FILE")) return e;
    if (!backend_.SaveScreenshot(w[1])) return Fail("screenshot: \"" + w[1] + "\" could not be written");
    return std::nullopt;
  }

  // A new screen size (a window resize, a rotated phone), seen from the next frame on.
  Result Resize(const std::vector<std::string>& w) {
    if (auto e = Arguments(w, 2, "resize WIDTH HEIGHT")) return e;
    // Joined into the "WxH" form so that the same parser and limits apply as for the window
    // options.
    auto size = ParseWindowSize(w[1] + "x" + w[2]);
    if (!size) return Fail("resize: \"" + w[1] + " " + w[2] + "\" is not a screen size in pixels");
    backend_.Resize(size->first, size->second);
    loop_.RunFrame();
    return std::nullopt;
  }

  Result Expect(const std::vector<std::string>& w, bool quoted) {
    const bool within = w.size() > 2 && w[2] == "~";
    // `~` takes a tolerance as a fifth word and the other operators must not have one. A NAME or
    // VALUE with spaces has to be quoted to count as one word.
    if (w.size() != (within ? 5u : 4u))
      return Fail("usage: expect NAME OP VALUE (OP: == != < <= > >= contains) or expect NAME ~ VALUE TOLERANCE");
    const std::string &name = w[1], &op = w[2];
    static const char* kOps[] = {"==", "!=", "<", "<=", ">", ">=", "contains", "~"};
    // Checked before the name is looked up, so a mistyped operator is reported as such and Compare
    // meets only known ones.
    if (std::find(std::begin(kOps), std::end(kOps), op) == std::end(kOps))
      return Fail("expect: unknown operator \"" + op + "\" (== != < <= > >= contains ~)");
    float tolerance = 0;
    if (within) {
      std::optional<double> t = Number(w[4]);
      if (!t || !(*t >= 0) || !std::isfinite(*t)) return Fail("expect: the tolerance \"" + w[4] + "\" is not a number of at least 0");
      tolerance = float(*t);
    }
    std::string error;
    std::optional<Value> found;
    std::optional<NamedValue> named = Resolve(name, error);
    // Resolve has three outcomes: a value to read, a named thing with an error, or nothing at all.
    // Only the last goes to the evaluator, so a misspelled member is reported and not tried as an
    // expression.
    if (named && error.empty()) found = named->Read();
    if (!named && evaluator()) found = evaluator()(name, error);
    if (!error.empty()) return Fail("expect " + name + ": " + error);
    if (!found) return Fail("expect: \"" + name + "\" is neither a registered field (Type.field, PATH:Type.field, PATH.active) nor an expression the program can evaluate");
    Value wanted = ParseLiteral(w[3], quoted);
    // A vector literal parses as a string, which Show would put in quotes, so it is shown as
    // written.
    std::string shownWanted = VectorLiteral(w[3]) ? w[3] : Show(wanted);
    if (within) shownWanted += " within " + w[4];
    std::optional<bool> holds = Compare(*found, op, wanted, w[3], tolerance);
    // A comparison that makes no sense for these kinds is worded differently from one that is
    // simply false, so that the script's author knows which to correct.
    if (!holds) return Fail("expect " + name + " " + op + " " + shownWanted + ": cannot compare " + Show(*found) + " that way");
    if (!*holds) return Fail("expected " + name + " " + op + " " + shownWanted + ", found " + Show(*found));
    return std::nullopt;
  }

  // set NAME VALUE: VALUE as for expect, or {EXPRESSION} for what the
  // program's expression evaluator gives.
  Result Set(const std::vector<Word>& words) {
    if (words.size() != 3) return Fail("usage: set NAME VALUE (found " + std::to_string(words.size() - 1) + " arguments)");
    const std::string &name = words[1].text, &text = words[2].text;
    std::string error;
    std::optional<NamedValue> named = Resolve(name, error);
    if (!error.empty()) return Fail("set " + name + ": " + error);
    if (!named) return Fail("set: \"" + name + "\" is not a registered member (Type.field, PATH:Type.field, PATH:Transform.position, PATH.active)");
    Value value = ParseLiteral(text, words[2].quoted);
    // Braces mark an expression whether or not the word was quoted. One with spaces needs the
    // quotes, as in `set Type.field "{Type.other + 1}"`.
    if (text.size() >= 2 && text.front() == '{' && text.back() == '}') {
      if (!evaluator()) return Fail("set " + name + ": this program evaluates no expressions");
      std::optional<Value> result = evaluator()(text.substr(1, text.size() - 2), error);
      if (!result) return Fail("set " + name + ": " + error);
      value = *result;
    }
    if (std::optional<std::string> refused = Write(*named, value, text)) return Fail("set " + name + ": " + *refused);
    return std::nullopt;
  }

  Result LogContains(const std::string& line) {
    // Skips the 12 characters of the command's name. If nothing but blanks follows, the erase
    // removes them all and the usage error is given.
    std::string text = line.substr(line.find("log-contains") + 12);
    text.erase(0, text.find_first_not_of(" \t"));
    // Quotes are optional, and one outer pair is removed; without them the text runs to the end of
    // the line.
    if (text.size() >= 2 && text.front() == '"' && text.back() == '"') text = text.substr(1, text.size() - 2);
    if (text.empty()) return Fail("usage: log-contains TEXT");
    if (!log_.Contains(text)) return Fail("log-contains: no log line so far contains \"" + text + "\"");
    return std::nullopt;
  }

  // The rest of the line, run by the debug console; its answer goes to the log.
  Result Console(const std::string& line) {
    std::string command = line.substr(line.find("console") + 7);
    command.erase(0, command.find_first_not_of(" \t"));
    if (command.empty()) return Fail("usage: console LINE");
    // The line passes whatever the console answers; a log-contains line after it can check the
    // answer.
    engine::Log::Info("console answer: " + services::DebugConsole::Run(command));
    return std::nullopt;
  }

  // The window losing or regaining the focus: the app's pause and resume.
  Result Focus(const std::vector<std::string>& w) {
    if (auto e = Arguments(w, 1, "focus lost|gained")) return e;
    if (w[1] != "lost" && w[1] != "gained") return Fail("usage: focus lost|gained (found \"" + w[1] + "\")");
    loop_.SetApplicationPaused(w[1] == "lost");
    return std::nullopt;
  }

  void FeedInput() {
    // A change is applied once and then dropped, so later frames, such as those of a `wait`, set
    // no input of their own.
    if (pending_) pending_();
    pending_ = nullptr;
  }

  engine::FrameLoop& loop_;
  engine::PresentationBackend& backend_;
  const engine::LogCapture& log_;
  // Holds one change at a time: whoever sets it must run a frame before setting the next, or the
  // first is lost.
  std::function<void()> pending_;
  bool buttonHeld_ = false;
};

}  // namespace

// Replaces the evaluator for the whole process. With an empty one, `expect` is left with
// registered names and `set` refuses {EXPRESSION}.
void SetExpressionEvaluator(ExpressionEvaluator e) { evaluator() = std::move(e); }

ScriptResult RunScript(engine::FrameLoop& loop, engine::PresentationBackend& backend, std::string_view script,
                       std::string_view scriptName, const engine::LogCapture& log) {
  Driver driver(loop, backend, log);
  return driver.Run(script, scriptName);
}

ScriptResult RunScript(engine::FrameLoop& loop, engine::PresentationBackend& backend, std::string_view script,
                       std::string_view scriptName) {
  // The capture starts here, so log-contains sees nothing logged before the call; use the other
  // overload with an older capture for that.
  engine::LogCapture log;
  return RunScript(loop, backend, script, scriptName, log);
}

// Returns 2 when the script cannot be read, 1 when no display opens or a line fails, and 0 when
// the script passes.
int RunScriptSession(const ScriptSessionOptions& o) {
  std::string reason;
  std::optional<std::string> text = engine::ReadWholeFile(o.scriptPath, reason);
  if (!text) {
    std::fprintf(stderr, "error: the script \"%s\" could not be read (%s)\n", o.scriptPath.c_str(), reason.c_str());
    return 2;
  }
  // Before anything loads, so log-contains sees the first scene's load too.
  engine::LogCapture log;
  engine::RegisterPresentationTypes(engine::Reflection());
  engine::FrameLoop loop(1.0 / 60.0);
  auto backend = std::make_unique<engine::PresentationBackend>(
      engine::DisplayOptions{.width = o.width, .height = o.height, .headless = o.headless});
  // Taken before the loop becomes the owner; the pointer is used for the check after Start and for
  // running the script.
  engine::PresentationBackend* presentation = backend.get();
  loop.SetBackend(std::move(backend));
  if (!o.scene.empty()) engine::SceneManager::LoadScene(o.scene);
  loop.Start();
  // Tested after Start: if this backend is not the current one by then, there is no display for
  // the script to run on.
  if (engine::PresentationBackend::current() != presentation) {
    std::fprintf(stderr, "error: no display could be opened for the script\n");
    return 1;
  }
  // For a path without '/' find_last_of gives npos, and adding 1 wraps it to 0, so the whole path
  // is the name.
  std::string name = o.scriptPath.substr(o.scriptPath.find_last_of('/') + 1);
  ScriptResult result = RunScript(loop, *presentation, *text, name, log);
  std::fprintf(result.passed ? stdout : stderr, "%s\n", result.message.c_str());
  loop.Shutdown();
  // Scene objects go while the engine's services still exist.
  engine::SceneManager::Reset();
  engine::World::Get().Reset();
  return result.passed ? 0 : 1;
}

std::optional<std::pair<int, int>> ParseWindowSize(std::string_view text) {
  size_t x = text.find('x');
  if (x == std::string_view::npos) return std::nullopt;
  int w = 0, h = 0;
  auto a = std::from_chars(text.data(), text.data() + x, w);
  auto b = std::from_chars(text.data() + x + 1, text.data() + text.size(), h);
  // Both numbers must fill their side of the 'x' completely: "540x", "x960", "540 x960" and
  // "540x960x2" are all refused.
  if (a.ec != std::errc() || a.ptr != text.data() + x || b.ec != std::errc() || b.ptr != text.data() + text.size())
    return std::nullopt;
  // Each side may be 1 to 16384 pixels.
  if (w <= 0 || h <= 0 || w > 16384 || h > 16384) return std::nullopt;
  return std::make_pair(w, h);
}

}  // namespace hexpop
