#pragma once
// The Android side as a desktop simulates it: a table of classes, each with
// a constructor, static methods and static fields, and objects with instance
// methods. A class that is not in the table is missing, as it is on a phone
// without it ("java.lang.ClassNotFoundException: NAME").
//
// Built in:
//   the current activity: getSystemService("activity") → an ActivityManager,
//     getResources() → getConfiguration() → field "locale" (getCountry,
//     getLanguage from the locale environment), getPackageName()
//   android.app.ActivityManager$MemoryInfo: getMemoryInfo fills availMem
//     (bytes) from /proc/meminfo (MemAvailable)
// Other simulations (the store billing side) register their classes here.
#include <functional>
#include <map>
#include <string>

#include "services/android_bridge.h"

namespace services {

// An object whose instance methods are a table.
class SimulatedObject : public JavaObject {
 public:
  using Method = std::function<JavaValue(SimulatedObject& self, const JavaArgs& args)>;
  using JavaObject::JavaObject;
  SimulatedObject& Def(std::string name, Method method);
  JavaValue Call(std::string_view method, const JavaArgs& args) override;

 private:
  std::map<std::string, Method, std::less<>> methods_;
};

struct SimulatedClass {
  std::function<JavaRef(const JavaArgs&)> construct{};  // empty: no public constructor
  std::map<std::string, std::function<JavaValue(const JavaArgs&)>, std::less<>> staticMethods{};
  std::map<std::string, JavaValue, std::less<>> staticFields{};
};

class DesktopAndroid : public AndroidBridge {
 public:
  DesktopAndroid();

  void RegisterClass(std::string name, SimulatedClass cls);

  JavaValue CallStatic(std::string_view className, std::string_view method, const JavaArgs& args) override;
  JavaValue GetStatic(std::string_view className, std::string_view field) override;
  JavaRef New(std::string_view className, const JavaArgs& args) override;
  JavaRef CurrentActivity() override { return activity_; }

  // /proc/meminfo's "MemAvailable" in bytes, read at most once a second
  // (callers ask on every analytics event); 0 when it cannot be read.
  static int64_t AvailableMemoryBytes();

 private:
  const SimulatedClass& Find(std::string_view name) const;
  std::map<std::string, SimulatedClass, std::less<>> classes_;
  JavaRef activity_;
};

// The country and language of a locale name such as "fr_FR.UTF-8" ("FR",
// "fr"); empty parts when the name has none.
std::pair<std::string, std::string> LocaleCountryAndLanguage(std::string_view locale);

}  // namespace services
