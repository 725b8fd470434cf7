#pragma once
// The seam to the Android side: classes by name (static calls and fields,
// construction), objects (instance calls and fields) and proxies, which are
// this program's objects standing for implementations of Android-side
// interfaces (callbacks).
//
//   auto info = bridge.New("android.app.ActivityManager$MemoryInfo", {});
//   bridge.CurrentActivity()->Call("getSystemService", {"activity"}).AsObject()
//         ->Call("getMemoryInfo", {info});
//   int64_t bytes = info->Get("availMem").AsLong();
//
// Failures on the Android side (a missing class or method, a bad argument)
// come back as JavaException with the Android side's text, such as
// "java.lang.ClassNotFoundException: com.example.Missing".
//
// Threads: calls are made on the main thread. The Android side may answer a
// proxy from any thread (InvokeFromAndroid); the call is carried to the main
// thread, where the proxy's Invoke runs between frames.
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace services {

class JavaObject;
class JavaProxy;
using JavaRef = std::shared_ptr<JavaObject>;

struct JavaValue {
  std::variant<std::monostate, bool, int32_t, int64_t, double, std::string, JavaRef, std::shared_ptr<JavaProxy>> v;

  JavaValue() = default;
  JavaValue(std::nullptr_t) {}
  JavaValue(bool b) : v(b) {}
  JavaValue(int32_t i) : v(i) {}
  JavaValue(int64_t i) : v(i) {}
  JavaValue(double d) : v(d) {}
  JavaValue(std::string s) : v(std::move(s)) {}
  JavaValue(const char* s) : v(std::string(s)) {}
  JavaValue(JavaRef o) : v(std::move(o)) {}
  JavaValue(std::shared_ptr<JavaProxy> p) : v(std::move(p)) {}

  bool IsNull() const { return v.index() == 0; }
  // Conversions throw JavaException ("java.lang.ClassCastException") when
  // the value is of another kind; numbers widen.
  bool AsBool() const;
  int64_t AsLong() const;
  const std::string& AsString() const;
  JavaRef AsObject() const;
  std::shared_ptr<JavaProxy> AsProxy() const;
};
using JavaArgs = std::vector<JavaValue>;

class JavaException : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// An object on the Android side.
class JavaObject {
 public:
  explicit JavaObject(std::string className) : className_(std::move(className)) {}
  virtual ~JavaObject() = default;
  const std::string& className() const { return className_; }
  // An instance method by name; the base class has none.
  virtual JavaValue Call(std::string_view method, const JavaArgs& args);
  // Fields (a field never set reads as null).
  JavaValue Get(std::string_view field) const;
  void Set(std::string_view field, JavaValue value);

 private:
  std::string className_;
  std::vector<std::pair<std::string, JavaValue>> fields_;
};

// This program's implementation of an Android-side interface. Keep it in a
// shared_ptr: a call in flight keeps it alive until it has run.
class JavaProxy : public std::enable_shared_from_this<JavaProxy> {
 public:
  explicit JavaProxy(std::string interfaceName) : interfaceName_(std::move(interfaceName)) {}
  virtual ~JavaProxy() = default;
  const std::string& interfaceName() const { return interfaceName_; }

  // The Android side calls a method of the interface, from any thread.
  void InvokeFromAndroid(std::string method, JavaArgs args);

 protected:
  // Runs on the main thread. A method the proxy does not implement is
  // logged and ignored (what a default proxy does).
  virtual void Invoke(std::string_view method, const JavaArgs& args);

 private:
  std::string interfaceName_;
};

class AndroidBridge {
 public:
  virtual ~AndroidBridge() = default;
  virtual JavaValue CallStatic(std::string_view className, std::string_view method, const JavaArgs& args) = 0;
  virtual JavaValue GetStatic(std::string_view className, std::string_view field) = 0;
  virtual JavaRef New(std::string_view className, const JavaArgs& args) = 0;
  // The activity the app runs in.
  virtual JavaRef CurrentActivity() = 0;
};

}  // namespace services
