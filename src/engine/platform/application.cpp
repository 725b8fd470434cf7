/*
 * Answers questions about the running app from compile-time macros (the platform), the environment
 * (the language) and one process-wide state (focus, reachability, frame rate, URL handler).
 * Setters write that state and the matching getters read it back, so a value holds until the next
 * set. The language lookup goes from an override through the locale variables, each read by
 * LanguageOfLocale, to English as the last resort.
 */
#include "engine/platform/application.h"

#include <cctype>
#include <cstdlib>
#include <optional>

#include "engine/core/log.h"

namespace engine {
namespace {

// While `language` is empty, systemLanguage() reads the environment afresh on each call.
struct State {
  std::optional<SystemLanguage> language;
  NetworkReachability reachability = NetworkReachability::ReachableViaLocalAreaNetwork;
  bool focused = true;
  int targetFrameRate = -1;
  std::function<void(const std::string&)> urlHandler;
};

State& state() {
  static State s;
  return s;
}

std::string Lower(std::string_view s) {
  std::string out(s);
  // tolower takes only values in the unsigned char range (or EOF); a negative char would be
  // undefined behaviour.
  for (char& c : out) c = char(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

}  // namespace

std::string Application::version() { return HEXPOP_VERSION; }
std::string Application::identifier() { return "com.corvane.hexpop"; }

RuntimePlatform Application::platform() {
#if defined(__ANDROID__)
  return RuntimePlatform::Android;
#elif defined(_WIN32)
  return RuntimePlatform::WindowsPlayer;
#elif defined(__APPLE__)
  return RuntimePlatform::OSXPlayer;
#else
  return RuntimePlatform::LinuxPlayer;
#endif
}

bool Application::isMobilePlatform() {
  RuntimePlatform p = platform();
  return p == RuntimePlatform::Android || p == RuntimePlatform::IPhonePlayer;
}

SystemLanguage Application::LanguageOfLocale(std::string_view locale) {
  std::string l = Lower(locale);
  // Matches a whole language code at the start of the name: "en" and "en_us" match "en", but "eng"
  // does not, as a letter follows the code.
  auto is = [&](std::string_view code) {
    return l.compare(0, code.size(), code) == 0 && (l.size() == code.size() || !std::isalpha(uint8_t(l[code.size()])));
  };
  if (is("zh")) {
    // The marks are searched anywhere in the name: "zh_TW.UTF-8" and "zh-Hant" give Traditional,
    // while "zh" and "zh_CN" hold none and give Simplified.
    bool traditional = l.find("tw") != std::string::npos || l.find("hk") != std::string::npos ||
                       l.find("hant") != std::string::npos;
    return traditional ? SystemLanguage::ChineseTraditional : SystemLanguage::ChineseSimplified;
  }
  struct Row {
    std::string_view code;
    SystemLanguage language;
  };
  static constexpr Row kTable[] = {
      {"en", SystemLanguage::English},    {"fr", SystemLanguage::French},     {"de", SystemLanguage::German},
      {"id", SystemLanguage::Indonesian}, {"in", SystemLanguage::Indonesian}, {"it", SystemLanguage::Italian},
      {"ja", SystemLanguage::Japanese},   {"ko", SystemLanguage::Korean},     {"pt", SystemLanguage::Portuguese},
      {"ru", SystemLanguage::Russian},    {"es", SystemLanguage::Spanish},    {"tr", SystemLanguage::Turkish},
      {"vi", SystemLanguage::Vietnamese}, {"th", SystemLanguage::Thai},       {"ar", SystemLanguage::Arabic},
  };
  for (const Row& r : kTable)
    if (is(r.code)) return r.language;
  return SystemLanguage::Unknown;
}

SystemLanguage Application::systemLanguage() {
  if (state().language) return *state().language;
  for (const char* name : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* v = std::getenv(name);
    if (!v || !*v || std::string_view(v) == "C" || std::string_view(v) == "POSIX") continue;
    // LANGUAGE may list several ("fr:en"); the first is the user's choice.
    std::string_view first(v);
    // Without a colon find gives npos, and substr then keeps the whole value.
    first = first.substr(0, first.find(':'));
    SystemLanguage l = LanguageOfLocale(first);
    // An unrecognised name does not end the search: "C.UTF-8" passes the check above, gives
    // Unknown here, and the next variable is tried.
    if (l != SystemLanguage::Unknown) return l;
  }
  return SystemLanguage::English;
}

void Application::SetSystemLanguage(SystemLanguage language) { state().language = language; }

NetworkReachability Application::internetReachability() { return state().reachability; }
void Application::SetInternetReachability(NetworkReachability r) { state().reachability = r; }

bool Application::isFocused() { return state().focused; }
void Application::SetFocused(bool focused) { state().focused = focused; }

int Application::targetFrameRate() { return state().targetFrameRate; }
// Zero and negative rates are all stored as -1, so readers have a single value to test for the
// platform's own pace.
void Application::SetTargetFrameRate(int fps) { state().targetFrameRate = fps <= 0 ? -1 : fps; }

void Application::OpenURL(std::string_view url) {
  Log::Info("Application.OpenURL: " + std::string(url));
  if (state().urlHandler) state().urlHandler(std::string(url));
}

void Application::SetUrlHandler(std::function<void(const std::string&)> handler) {
  state().urlHandler = std::move(handler);
}

}  // namespace engine
