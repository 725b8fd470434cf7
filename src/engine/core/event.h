#pragma once
// A multicast event: handlers subscribe, the owner invokes them all.
//
//   Event<Scene*, LoadSceneMode> sceneLoaded;
//   EventHandle h = sceneLoaded.Subscribe([](Scene* s, LoadSceneMode) { ... });
//   sceneLoaded.Invoke(scene, LoadSceneMode::Single);
//   sceneLoaded.Unsubscribe(h);
//
// Handlers run in subscription order. A handler may subscribe or unsubscribe
// (itself or others) while the event is being invoked: one unsubscribed
// during an invoke is not called afterwards, one subscribed during an invoke
// is first called by the next one.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace engine {

// Names one subscription; 0 names none.
using EventHandle = uint64_t;

template <class... Args>
class Event {
 public:
  using Handler = std::function<void(Args...)>;

  EventHandle Subscribe(Handler handler) {
    auto entry = std::make_shared<Entry>(Entry{nextHandle_++, std::move(handler)});
    entries_.push_back(entry);
    return entry->handle;
  }

  // Unknown or already removed handles are ignored.
  void Unsubscribe(EventHandle handle) {
    for (auto it = entries_.begin(); it != entries_.end(); ++it)
      if ((*it)->handle == handle) {
        (*it)->handle = 0;  // an invoke holding a snapshot skips it
        entries_.erase(it);
        return;
      }
  }

  void Invoke(Args... args) const {
    // The snapshot keeps every entry alive even if its handler unsubscribes it.
    std::vector<std::shared_ptr<Entry>> snapshot = entries_;
    for (const auto& entry : snapshot)
      if (entry->handle != 0) entry->handler(args...);
  }

  void Clear() {
    for (const auto& entry : entries_) entry->handle = 0;
    entries_.clear();
  }
  size_t subscriberCount() const { return entries_.size(); }

 private:
  struct Entry {
    EventHandle handle;
    Handler handler;
  };
  std::vector<std::shared_ptr<Entry>> entries_;
  EventHandle nextHandle_ = 1;
};

}  // namespace engine
