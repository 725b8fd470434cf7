/*
 * Gives the bridge's values, objects and proxies their shared behaviour. Typed reads of a value
 * either succeed or throw a JavaException worded like the Java error. Objects keep their fields by
 * name and refuse every method unless a subclass overrides Call. Proxy calls are queued for the
 * main thread and end in Invoke, which a subclass overrides.
 */
#include "services/android_bridge.h"

#include "engine/core/log.h"
#include "engine/tasks/main_thread_queue.h"

namespace services {

namespace {
[[noreturn]] void ThrowCast(const char* wanted) {
  throw JavaException(std::string("java.lang.ClassCastException: the value is not ") + wanted);
}
}  // namespace

bool JavaValue::AsBool() const {
  if (auto* b = std::get_if<bool>(&v)) return *b;
  ThrowCast("a boolean");
}

// Only the two integer kinds are accepted; a bool or a double throws.
int64_t JavaValue::AsLong() const {
  if (auto* i = std::get_if<int32_t>(&v)) return *i;
  if (auto* l = std::get_if<int64_t>(&v)) return *l;
  ThrowCast("an integer");
}

const std::string& JavaValue::AsString() const {
  if (auto* s = std::get_if<std::string>(&v)) return *s;
  ThrowCast("a string");
}

JavaRef JavaValue::AsObject() const {
  if (auto* o = std::get_if<JavaRef>(&v); o && *o) return *o;
  if (IsNull()) throw JavaException("java.lang.NullPointerException");
  ThrowCast("an object");
}

std::shared_ptr<JavaProxy> JavaValue::AsProxy() const {
  if (auto* p = std::get_if<std::shared_ptr<JavaProxy>>(&v); p && *p) return *p;
  if (IsNull()) throw JavaException("java.lang.NullPointerException");
  ThrowCast("a proxy");
}

JavaValue JavaObject::Call(std::string_view method, const JavaArgs&) {
  throw JavaException("java.lang.NoSuchMethodError: no method \"" + std::string(method) + "\" in class " +
                      className_);
}

JavaValue JavaObject::Get(std::string_view field) const {
  for (const auto& [name, value] : fields_)
    if (name == field) return value;
  return {};
}

void JavaObject::Set(std::string_view field, JavaValue value) {
  // Overwriting in place keeps each name in the list once, so the first match in Get is the only
  // one.
  for (auto& [name, held] : fields_)
    if (name == field) {
      held = std::move(value);
      return;
    }
  fields_.emplace_back(std::string(field), std::move(value));
}

void JavaProxy::InvokeFromAndroid(std::string method, JavaArgs args) {
  // The call owns its method name and arguments, since it runs after this function has returned.
  // shared_from_this throws std::bad_weak_ptr if no shared_ptr owns the proxy.
  engine::MainThreadQueue::Post(
      [self = shared_from_this(), method = std::move(method), args = std::move(args)] { self->Invoke(method, args); });
}

void JavaProxy::Invoke(std::string_view method, const JavaArgs&) {
  engine::Log::Warning("[AndroidBridge] " + interfaceName_ + " has no method \"" + std::string(method) +
                       "\"; the call is ignored");
}

}  // namespace services
