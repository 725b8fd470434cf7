/*
 * Loads resources by path through two maps, caches for finished loads and loadingQueue for
 * asynchronous ones in flight. Both loaders look in caches first; LoadAsync then joins a queued
 * load or starts one. A load that throws is not cached, so a later call tries again.
 */
#include "state/resources_mgr.h"

#include <exception>

#include "engine/scene/scene_manager.h"

namespace hexpop {

void ResourcesMgr::Initialize() {
  static engine::EventHandle subscription = 0;
  engine::SceneManager::sceneLoaded().Unsubscribe(subscription);  // once, however often start-up runs
  subscription = engine::SceneManager::sceneLoaded().Subscribe(
      [](engine::Scene*, engine::LoadSceneMode) { engine::Resources::UnloadUnusedAssets(); });
}

ResourcesMgr::Asset ResourcesMgr::Load(std::string_view path, const engine::TypeInfo* kind) {
  // Presence decides, not the value: a cached null is returned without a new load, and kind plays
  // no part on a hit.
  if (auto it = caches.find(path); it != caches.end()) return it->second;
  Asset asset = engine::Resources::Load(path, kind);
  caches.emplace(std::string(path), asset);
  return asset;
}

engine::Task<ResourcesMgr::Asset> ResourcesMgr::LoadAsync(std::string path, const engine::TypeInfo* kind) {
  if (auto it = caches.find(path); it != caches.end()) co_return it->second;
  if (auto it = loadingQueue.find(path); it != loadingQueue.end()) {
    // The task is taken out before waiting, because the queue entry is erased before its waiters
    // are completed.
    engine::Task<Asset> inFlight = it->second.task();
    co_return co_await inFlight;
  }
  engine::TaskCompletionSource<Asset> source;
  loadingQueue.emplace(path, source);
  std::exception_ptr failure;
  Asset asset;
  try {
    Asset loaded = co_await engine::Resources::LoadAsync(path, kind);
    // A synchronous load may have filled the entry meanwhile: the first entry stays.
    asset = caches.try_emplace(path, std::move(loaded)).first->second;
  } catch (...) {
    failure = std::current_exception();
  }
  // Erased on success and failure alike, before the source completes, so code resumed by it does
  // not find a finished load in the queue.
  loadingQueue.erase(path);
  if (failure) {
    source.SetException(failure);
    std::rethrow_exception(failure);
  }
  source.SetResult(asset);
  co_return asset;
}

void ResourcesMgr::Clear() {
  caches.clear();
  loadingQueue.clear();
}

}  // namespace hexpop
