/*
 * Answers Java-style calls from tables of C++ functions, so code written against the Android
 * bridge runs on a desktop. Class-level calls go through Find, which throws for an unknown name;
 * calls on an object go through its own method table. The current activity is built once with the
 * bridge and leads to the memory and locale objects, whose answers come from /proc/meminfo and the
 * environment. Failures surface as JavaException with Java's own exception names.
 */
#include "services/desktop/desktop_android.h"

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "engine/platform/application.h"

namespace services {

namespace {

constexpr const char* kMemoryInfoClass = "android.app.ActivityManager$MemoryInfo";

// A /proc/meminfo entry in bytes; 0 when absent.
int64_t MemInfoBytes(const std::string& text, std::string_view key) {
  // Skips the key and its colon; strtoll then passes over the blanks and stops at the unit.
  // "MemAvailable:  2048 kB" gives 2048 * 1024 = 2097152.
  size_t at = text.find(std::string(key) + ":");
  if (at == std::string::npos) return 0;
  return std::strtoll(text.c_str() + at + key.size() + 1, nullptr, 10) * 1024;
}

// A file that cannot be opened gives an empty text, which MemInfoBytes turns into 0.
std::string ReadMemInfo() {
  std::ifstream in("/proc/meminfo");
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

std::string EnvironmentLocale() {
  // The first variable that is set and not empty wins, so LC_ALL overrides LANG, and an empty
  // LC_ALL counts as unset.
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"})
    if (const char* value = std::getenv(name); value && *value) return value;
  return "en_US";
}

JavaRef MakeLocale() {
  auto [country, language] = LocaleCountryAndLanguage(EnvironmentLocale());
  auto locale = std::make_shared<SimulatedObject>("java.util.Locale");
  // The lambdas own copies of the two strings, because the locale object outlives this function.
  locale->Def("getCountry", [country = country](SimulatedObject&, const JavaArgs&) { return JavaValue(country); });
  locale->Def("getLanguage", [language = language](SimulatedObject&, const JavaArgs&) { return JavaValue(language); });
  return locale;
}

JavaRef MakeActivityManager() {
  auto manager = std::make_shared<SimulatedObject>("android.app.ActivityManager");
  manager->Def("getMemoryInfo", [](SimulatedObject&, const JavaArgs& args) {
    // The size is tested first, so args[0] is not touched when the list is empty. The result goes
    // into the caller's MemoryInfo, as on Android, and the call itself returns an empty value.
    if (args.size() != 1 || args[0].AsObject()->className() != kMemoryInfoClass)
      throw JavaException("java.lang.IllegalArgumentException: getMemoryInfo takes one MemoryInfo");
    JavaRef info = args[0].AsObject();
    info->Set("availMem", DesktopAndroid::AvailableMemoryBytes());
    return JavaValue();
  });
  return manager;
}

JavaRef MakeActivity() {
  auto activity = std::make_shared<SimulatedObject>("android.app.Activity");
  // Created once and captured, so repeated getSystemService("activity") calls return the same
  // manager. Another service name gives an empty value instead of an exception.
  JavaRef manager = MakeActivityManager();
  activity->Def("getSystemService", [manager](SimulatedObject&, const JavaArgs& args) {
    if (args.size() == 1 && args[0].AsString() == "activity") return JavaValue(manager);
    return JavaValue();
  });
  activity->Def("getPackageName",
                [](SimulatedObject&, const JavaArgs&) { return JavaValue(engine::Application::identifier()); });
  activity->Def("getResources", [](SimulatedObject&, const JavaArgs&) {
    // Built anew on each getResources call, so the locale variables are read again each time; one
    // resources object keeps returning the same configuration.
    auto configuration = std::make_shared<JavaObject>("android.content.res.Configuration");
    configuration->Set("locale", MakeLocale());
    auto resources = std::make_shared<SimulatedObject>("android.content.res.Resources");
    resources->Def("getConfiguration", [configuration](SimulatedObject&, const JavaArgs&) {
      return JavaValue(JavaRef(configuration));
    });
    return JavaValue(JavaRef(resources));
  });
  return activity;
}

}  // namespace

std::pair<std::string, std::string> LocaleCountryAndLanguage(std::string_view locale) {
  // Cuts off encoding and modifier before splitting: "de-AT@euro" becomes "de-AT", then "de" and
  // "AT". "C.UTF-8" becomes "C", which has no separator, so the country is empty and the language
  // turns into "en". The pair holds the country first, unlike the name.
  locale = locale.substr(0, locale.find_first_of(".@"));
  size_t split = locale.find_first_of("_-");
  std::string language(locale.substr(0, split));
  std::string country(split == std::string_view::npos ? "" : locale.substr(split + 1));
  if (language == "C" || language == "POSIX") language = "en";
  return {country, language};
}

SimulatedObject& SimulatedObject::Def(std::string name, Method method) {
  // Defining a name again replaces the earlier method; the returned reference allows chained
  // calls.
  methods_[std::move(name)] = std::move(method);
  return *this;
}

JavaValue SimulatedObject::Call(std::string_view method, const JavaArgs& args) {
  auto it = methods_.find(method);
  // Methods missing from the table fall through to the base class, which decides how to answer
  // them.
  if (it == methods_.end()) return JavaObject::Call(method, args);
  return it->second(*this, args);
}

DesktopAndroid::DesktopAndroid() : activity_(MakeActivity()) {
  // availMem exists from construction as a 64-bit 0, the same type getMemoryInfo later stores.
  // Constructor arguments are ignored.
  RegisterClass(kMemoryInfoClass, {.construct = [](const JavaArgs&) {
                                     auto info = std::make_shared<JavaObject>(kMemoryInfoClass);
                                     info->Set("availMem", int64_t(0));
                                     return info;
                                   }});
}

void DesktopAndroid::RegisterClass(std::string name, SimulatedClass cls) { classes_[std::move(name)] = std::move(cls); }

// Throws instead of returning null, so the callers can use the reference without a check of their
// own.
const SimulatedClass& DesktopAndroid::Find(std::string_view name) const {
  auto it = classes_.find(name);
  if (it == classes_.end()) throw JavaException("java.lang.ClassNotFoundException: " + std::string(name));
  return it->second;
}

JavaValue DesktopAndroid::CallStatic(std::string_view className, std::string_view method, const JavaArgs& args) {
  // An unknown class fails here with ClassNotFoundException, so NoSuchMethodError below always
  // means that the class is registered but lacks the method.
  const SimulatedClass& cls = Find(className);
  auto it = cls.staticMethods.find(method);
  if (it == cls.staticMethods.end())
    throw JavaException("java.lang.NoSuchMethodError: no static method \"" + std::string(method) + "\" in class " +
                        std::string(className));
  return it->second(args);
}

JavaValue DesktopAndroid::GetStatic(std::string_view className, std::string_view field) {
  const SimulatedClass& cls = Find(className);
  auto it = cls.staticFields.find(field);
  if (it == cls.staticFields.end())
    throw JavaException("java.lang.NoSuchFieldError: no static field \"" + std::string(field) + "\" in class " +
                        std::string(className));
  return it->second;
}

JavaRef DesktopAndroid::New(std::string_view className, const JavaArgs& args) {
  const SimulatedClass& cls = Find(className);
  if (!cls.construct) throw JavaException("java.lang.InstantiationException: " + std::string(className));
  return cls.construct(args);
}

int64_t DesktopAndroid::AvailableMemoryBytes() {
  using Clock = std::chrono::steady_clock;
  static Clock::time_point readAt;
  static int64_t bytes = 0;
  static bool read = false;
  Clock::time_point now = Clock::now();
  // The `read` flag forces the first read, since the default readAt says nothing about a real
  // reading. After a read at 0 s, a call at 0.4 s reuses the value and one at 1.2 s reads again; a
  // failed read's 0 is kept just as long.
  if (!read || now - readAt > std::chrono::seconds(1)) {
    bytes = MemInfoBytes(ReadMemInfo(), "MemAvailable");
    readAt = now;
    read = true;
  }
  return bytes;
}

}  // namespace services
