#pragma once
// The engine's resource loader: assets by path without extension
// ("Data/levels", "Sprites/ball_01", "Prefabs/GUI/Panels/PanelWin").
//
// A path is looked up in each root in turn — the shipped assets, then the
// assets the build generates — trying the extensions of every loader whose
// kind fits the request, in the order the loaders were registered. The first
// existing file wins. A missing path, or a file no loader of that kind reads,
// gives null; that is not an error. A path that leaves the roots (an absolute
// path, a ".." segment) is refused with a logged error.
//
// Loaders are registered by kind, so presentation code adds textures, sprites
// and sounds beside the built-in text assets (.csv, .txt, .json, .bytes).
// A loaded asset is kept and shared by later loads of the same file until
// UnloadUnusedAssets releases it, which it does once nothing else holds it
// (after every scene load).
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/resources/resource.h"
#include "engine/tasks/task.h"

namespace engine {

class Resources {
 public:
  // Reads one file into an asset; null (with the reason logged) when it cannot.
  using Loader = std::function<std::shared_ptr<Resource>(const std::filesystem::path& file)>;

  static void RegisterLoader(const TypeInfo* kind, std::vector<std::string> extensions, Loader load);
  template <class T, class F>
  static void RegisterLoader(std::vector<std::string> extensions, F load) {
    RegisterLoader(KindOf<T>(), std::move(extensions),
                   [load = std::move(load)](const std::filesystem::path& file) -> std::shared_ptr<Resource> {
                     return load(file);
                   });
  }

  // The asset at `path` of `kind` (or of a kind derived from it); any kind when null.
  static std::shared_ptr<Resource> Load(std::string_view path, const TypeInfo* kind = nullptr);
  template <class T>
  static std::shared_ptr<T> Load(std::string_view path) {
    return std::dynamic_pointer_cast<T>(Load(path, KindOf<T>()));
  }

  // The same load, completing in a later frame's scheduler tick.
  static Task<std::shared_ptr<Resource>> LoadAsync(std::string path, const TypeInfo* kind = nullptr);
  template <class T>
  static Task<std::shared_ptr<T>> LoadAsync(std::string path) {
    co_return std::dynamic_pointer_cast<T>(co_await LoadAsync(std::move(path), KindOf<T>()));
  }

  // The file `path` resolves to for `kind`, or nullopt.
  static std::optional<std::filesystem::path> FindFile(std::string_view path, const TypeInfo* kind = nullptr);

  // The roots searched, in order: $HEXPOP_ASSETS (else the source tree's
  // assets/), then $HEXPOP_GENERATED (else the build's generated assets).
  static std::vector<std::filesystem::path> Roots();
  // Replaces the roots (tests); an empty list restores the defaults.
  static void SetRoots(std::vector<std::filesystem::path> roots);

  // Releases the loaded assets that nothing outside the loader holds.
  static void UnloadUnusedAssets();
  // How many loaded assets the loader keeps.
  static size_t liveAssetCount();

  // The kind of T. The built-in kinds are registered with the reflection
  // registry when the loader table is first used, so ask through here.
  template <class T>
  static const TypeInfo* KindOf() {
    EnsureBuiltIns();
    return TypeOf<T>();
  }

 private:
  static void EnsureBuiltIns();
};

}  // namespace engine
