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
#include "engine/input/input.h"
#include "engine/loop/frame_loop.h"
#include "engine/loop/stop_signals.h"
#include "engine/platform/presentation_backend.h"
#include "engine/platform/screen.h"
#include "engine/render/presentation_types.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/world.h"
#include "services/debug_console.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"

namespace hexpop {
namespace {

using engine::Value;
using engine::ValueKind;

constexpr float kReferenceWidth = 1080;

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
    word.quoted = line[i] == '"';
    if (word.quoted) {
      size_t end = line.find('"', i + 1);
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
  if (ec != std::errc() || end != s.data() + s.size() || !std::isfinite(v)) return std::nullopt;
  return v;
}

bool IsIdentifier(std::string_view s) {
  auto letter = [](char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_'; };
  if (s.empty() || !letter(s[0])) return false;
  return std::all_of(s.begin(), s.end(), [&](char c) { return letter(c) || (c >= '0' && c <= '9'); });
}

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
    default: return std::string("a ") + engine::ValueKindName(v.kind());
  }
}

// "Root/Child/Leaf" from the roots of every loaded scene.
engine::GameObject* FindObject(const std::string& path) {
  size_t slash = path.find('/');
  std::string root = path.substr(0, slash);
  for (engine::Scene* s : engine::World::Get().scenes())
    for (const auto& r : s->roots()) {
      if (r->name() != root) continue;
      if (slash == std::string::npos) return r.get();
      if (auto* found = r->Find(std::string_view(path).substr(slash + 1))) return found;
    }
  return nullptr;
}

const engine::FieldInfo* Member(const engine::TypeInfo* t, const std::string& name) {
  const engine::FieldInfo* f = t->FindProperty(name);
  return f ? f : t->FindField(name);
}

// "Type.member": a static field or property of a registered type.
// "Path/To/Object:Type.member": a member of that object's component.
std::optional<Value> ReadName(const std::string& name, std::string& error) {
  // The last colon: object names may contain colons, types and members do not.
  size_t colon = name.rfind(':');
  std::string typeAndMember = colon == std::string::npos ? name : name.substr(colon + 1);
  size_t dot = typeAndMember.rfind('.');
  if (dot == std::string::npos) return std::nullopt;
  std::string typeName = typeAndMember.substr(0, dot), member = typeAndMember.substr(dot + 1);
  // "States.coin * 2" is an expression, not the member "coin * 2".
  if (!IsIdentifier(typeName) || !IsIdentifier(member)) return std::nullopt;
  const engine::TypeInfo* type = engine::Reflection().Find(typeName);
  if (!type) return std::nullopt;
  const engine::FieldInfo* f = Member(type, member);
  if (!f) {
    error = "type " + typeName + " has no member \"" + member + "\"";
    return Value();
  }
  if (colon == std::string::npos) {
    if (!f->isStatic) {
      error = typeName + "." + member + " is not static; name an object: PATH:" + typeName + "." + member;
      return Value();
    }
    return f->Get(nullptr);
  }
  std::string path = name.substr(0, colon);
  engine::GameObject* o = FindObject(path);
  if (!o) {
    error = "no object at \"" + path + "\"";
    return Value();
  }
  if (type == engine::TypeOf<engine::GameObject>()) return f->Get(o);
  for (const auto& c : o->components())
    if (c->GetTypeInfo() && c->GetTypeInfo()->IsA(type)) return f->Get(c.get());
  error = "\"" + path + "\" has no " + typeName;
  return Value();
}

Value ParseLiteral(const std::string& text, bool quoted) {
  if (quoted) return Value(text);
  if (text == "true") return Value(true);
  if (text == "false") return Value(false);
  if (text == "null") return Value();
  if (auto n = Number(text)) {
    if (text.find_first_of(".eE") == std::string::npos && std::abs(*n) < 2147483648.0) return Value(int32_t(*n));
    return Value(float(*n));
  }
  return Value(text);
}

bool NearlyEqual(float a, float b) { return std::abs(a - b) <= 1e-4f * std::max(1.f, std::abs(b)); }

// Whether `found OP wanted` holds; nullopt when OP does not apply to these
// kinds. A string is compared with the value's text as written.
std::optional<bool> Compare(const Value& found, const std::string& op, const Value& wanted, const std::string& text) {
  if (found.Is(ValueKind::String)) {
    if (op == "contains") return found.AsString().find(text) != std::string::npos;
    if (op == "==") return found.AsString() == text;
    if (op == "!=") return found.AsString() != text;
    return std::nullopt;
  }
  if (op == "contains") return std::nullopt;
  if (found.IsNumber() && (wanted.IsNumber() || wanted.Is(ValueKind::Bool))) {
    float a = found.ToFloat(), b = wanted.IsNumber() ? wanted.ToFloat() : (wanted.AsBool() ? 1.f : 0.f);
    if (op == "==") return NearlyEqual(a, b);
    if (op == "!=") return !NearlyEqual(a, b);
    if (op == "<") return a < b;
    if (op == "<=") return a <= b || NearlyEqual(a, b);
    if (op == ">") return a > b;
    if (op == ">=") return a >= b || NearlyEqual(a, b);
    return std::nullopt;
  }
  Value w = found.Is(ValueKind::Bool) && wanted.IsNumber() ? Value(wanted.ToFloat() != 0) : wanted;
  bool same = found == w;
  if (op == "==") return same;
  if (op == "!=") return !same;
  return std::nullopt;
}

class Driver {
 public:
  Driver(engine::FrameLoop& loop, engine::PresentationBackend& backend) : loop_(loop), backend_(backend) {
    backend_.inputFeeder = [this] { FeedInput(); };
  }
  ~Driver() { backend_.inputFeeder = nullptr; }

  ScriptResult Run(std::string_view script, std::string_view name) {
    std::istringstream lines{std::string(script)};
    std::string line;
    int number = 0, commands = 0;
    while (std::getline(lines, line)) {
      ++number;
      if (!line.empty() && line.back() == '\r') line.pop_back();
      std::vector<Word> words = Words(line);
      if (words.empty() || words[0].text[0] == '#') continue;
      ++commands;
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

  static Result Fail(std::string text) { return LineError{std::move(text)}; }

  static std::string StopReason() {
    const int signal = engine::CaughtStopSignal();
    return std::string("stopped by ") + (signal ? engine::StopSignalName(signal) : "a quit request") +
           " during this line; the script did not finish";
  }

  Result Execute(const std::vector<Word>& words, const std::string& line) {
    std::vector<std::string> w;
    for (const Word& word : words) w.push_back(word.text);
    const std::string& c = w[0];
    if (c == "wait") return Wait(w);
    if (c == "frames") return Frames(w);
    if (c == "tap") return Pointer(w, {true, false});
    if (c == "press") return Pointer(w, {true});
    if (c == "move") return Pointer(w, {});
    if (c == "release") return Pointer(w, {false});
    if (c == "click") return Click(w);
    if (c == "key") return Key(w);
    if (c == "screenshot") return Screenshot(w);
    if (c == "resize") return Resize(w);
    if (c == "expect") return Expect(w, words.size() == 4 && words[3].quoted);
    if (c == "log-contains") return LogContains(line);
    if (c == "console") return Console(line);
    return Fail("unknown command \"" + c + "\" (expected wait, frames, tap, press, move, release, click, key, "
                "screenshot, resize, expect, log-contains, console or quit)");
  }

  Result Arguments(const std::vector<std::string>& w, size_t n, const char* usage) {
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
    if (!n || *n < 0 || *n != std::floor(*n) || *n > 1e8)
      return Fail("frames: \"" + w[1] + "\" is not a whole number of frames (0 to 100000000)");
    loop_.RunFrames(int(*n));
    return std::nullopt;
  }

  // Reference-canvas point (x right, y down from the top-left of the
  // 1080-wide reference) to screen pixels (y up from the bottom).
  static engine::Vec2 ToScreen(float x, float y) {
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
    if (buttonStates.empty()) buttonStates.push_back(buttonHeld_);
    for (bool down : buttonStates) {
      pending_ = [screen, down] {
        engine::Input::SetMousePosition(screen);
        engine::Input::SetMouseButton(0, down);
      };
      buttonHeld_ = down;
      loop_.RunFrame();
    }
  }

  Result Click(const std::vector<std::string>& w) {
    if (auto e = Arguments(w, 1, "click PATH")) return e;
    engine::GameObject* o = FindObject(w[1]);
    if (!o) return Fail("click: no object at \"" + w[1] + "\"");
    if (!o->activeInHierarchy()) return Fail("click: \"" + w[1] + "\" is not active");
    auto* rt = o->GetComponent<engine::RectTransform>();
    auto* canvas = o->GetComponentInParent<engine::Canvas>();
    if (!rt || !canvas) return Fail("click: \"" + w[1] + "\" is not a UI object (no rect transform under a canvas)");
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
    auto size = ParseWindowSize(w[1] + "x" + w[2]);
    if (!size) return Fail("resize: \"" + w[1] + " " + w[2] + "\" is not a screen size in pixels");
    backend_.Resize(size->first, size->second);
    loop_.RunFrame();
    return std::nullopt;
  }

  Result Expect(const std::vector<std::string>& w, bool quoted) {
    if (w.size() != 4) return Fail("usage: expect NAME OP VALUE (OP: == != < <= > >= contains)");
    const std::string &name = w[1], &op = w[2];
    static const char* kOps[] = {"==", "!=", "<", "<=", ">", ">=", "contains"};
    if (std::find(std::begin(kOps), std::end(kOps), op) == std::end(kOps))
      return Fail("expect: unknown operator \"" + op + "\" (== != < <= > >= contains)");
    std::string error;
    std::optional<Value> found = ReadName(name, error);
    if (!found && evaluator()) found = evaluator()(name, error);
    if (!error.empty()) return Fail("expect " + name + ": " + error);
    if (!found) return Fail("expect: \"" + name + "\" is neither a registered field (Type.field, PATH:Type.field) nor an expression the program can evaluate");
    Value wanted = ParseLiteral(w[3], quoted);
    std::optional<bool> holds = Compare(*found, op, wanted, w[3]);
    if (!holds) return Fail("expect " + name + " " + op + " " + Show(wanted) + ": cannot compare " + Show(*found) + " that way");
    if (!*holds) return Fail("expected " + name + " " + op + " " + Show(wanted) + ", found " + Show(*found));
    return std::nullopt;
  }

  Result LogContains(const std::string& line) {
    std::string text = line.substr(line.find("log-contains") + 12);
    text.erase(0, text.find_first_not_of(" \t"));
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
    engine::Log::Info("console answer: " + services::DebugConsole::Run(command));
    return std::nullopt;
  }

  void FeedInput() {
    if (pending_) pending_();
    pending_ = nullptr;
  }

  engine::FrameLoop& loop_;
  engine::PresentationBackend& backend_;
  engine::LogCapture log_;
  std::function<void()> pending_;
  bool buttonHeld_ = false;
};

}  // namespace

void SetExpressionEvaluator(ExpressionEvaluator e) { evaluator() = std::move(e); }

ScriptResult RunScript(engine::FrameLoop& loop, engine::PresentationBackend& backend, std::string_view script,
                       std::string_view scriptName) {
  Driver driver(loop, backend);
  return driver.Run(script, scriptName);
}

int RunScriptSession(const ScriptSessionOptions& o) {
  std::string reason;
  std::optional<std::string> text = engine::ReadWholeFile(o.scriptPath, reason);
  if (!text) {
    std::fprintf(stderr, "error: the script \"%s\" could not be read (%s)\n", o.scriptPath.c_str(), reason.c_str());
    return 2;
  }
  engine::RegisterPresentationTypes(engine::Reflection());
  engine::FrameLoop loop(1.0 / 60.0);
  auto backend = std::make_unique<engine::PresentationBackend>(
      engine::DisplayOptions{.width = o.width, .height = o.height, .headless = o.headless});
  engine::PresentationBackend* presentation = backend.get();
  loop.SetBackend(std::move(backend));
  if (!o.scene.empty()) engine::SceneManager::LoadScene(o.scene);
  loop.Start();
  if (engine::PresentationBackend::current() != presentation) {
    std::fprintf(stderr, "error: no display could be opened for the script\n");
    return 1;
  }
  std::string name = o.scriptPath.substr(o.scriptPath.find_last_of('/') + 1);
  ScriptResult result = RunScript(loop, *presentation, *text, name);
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
  if (a.ec != std::errc() || a.ptr != text.data() + x || b.ec != std::errc() || b.ptr != text.data() + text.size())
    return std::nullopt;
  if (w <= 0 || h <= 0 || w > 16384 || h > 16384) return std::nullopt;
  return std::make_pair(w, h);
}

}  // namespace hexpop
