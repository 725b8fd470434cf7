#pragma once
// A cache in front of the resource loader: each path is loaded once and kept
// for the rest of the run, a missing one too (it stays missing), and
// asynchronous loads of one path started together share a single load.
//
// An entry is returned as the kind asked for, or null when the cached asset
// is of another kind. When a synchronous load fills the entry while an
// asynchronous load of the path is in flight, the first entry stays and the
// asynchronous waiters receive it.
//
// After every scene load the loader releases assets nothing holds any more;
// cached assets are held, so they stay.
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/resources/resources.h"
#include "engine/tasks/task.h"
#include "engine/tasks/task_completion_source.h"

namespace hexpop {

class ResourcesMgr {
 public:
  using Asset = std::shared_ptr<engine::Resource>;

  // At start, before the first scene loads: hooks the release of unused
  // assets to the scene-loaded notification.
  static void Initialize();

  static Asset Load(std::string_view path, const engine::TypeInfo* kind = nullptr);
  template <class T>
  static std::shared_ptr<T> Load(std::string_view path) {
    return std::dynamic_pointer_cast<T>(Load(path, KindOf<T>()));
  }

  static engine::Task<Asset> LoadAsync(std::string path, const engine::TypeInfo* kind = nullptr);
  template <class T>
  static engine::Task<std::shared_ptr<T>> LoadAsync(std::string path) {
    co_return std::dynamic_pointer_cast<T>(co_await LoadAsync(std::move(path), KindOf<T>()));
  }

  // Forgets every entry (tests, and a change of the resource roots).
  static void Clear();

  static inline std::map<std::string, Asset, std::less<>> caches;
  static inline std::map<std::string, engine::TaskCompletionSource<Asset>, std::less<>> loadingQueue;

 private:
  template <class T>
  static const engine::TypeInfo* KindOf() {
    return engine::Resources::KindOf<T>();
  }
};

}  // namespace hexpop
