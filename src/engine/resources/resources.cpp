/*
 * Finds an asset's file by trying roots, loaders and extensions in turn, then reads it through the
 * matching loader. One function-local static table holds the loaders, the roots and two caches:
 * one remembers where a request resolved, the other shares loaded objects. Loading and plain file
 * lookup both go through Resolve, which checks the path and fills the first cache. Changing the
 * roots or loaders clears that cache but leaves loaded assets in place.
 */
#include "engine/resources/resources.h"

#include <cstdlib>
#include <map>

#include "engine/core/log.h"
#include "engine/core/read_file.h"
#include "engine/tasks/delay.h"

namespace engine {

namespace {

struct LoaderEntry {
  const TypeInfo* kind;
  std::vector<std::string> extensions;
  Resources::Loader load;
};

std::shared_ptr<Resource> LoadTextAsset(const std::filesystem::path& file) {
  std::string reason;
  std::optional<std::string> bytes = ReadWholeFile(file, reason);
  if (!bytes) {
    Log::Error("Cannot read " + file.string() + ": " + reason);
    return nullptr;
  }
  return std::make_shared<TextAsset>(std::move(*bytes));
}

// A variable set to an empty string counts as unset.
std::filesystem::path RootFromEnvironment(const char* variable, const char* builtIn) {
  const char* value = std::getenv(variable);
  return value && *value ? std::filesystem::path(value) : std::filesystem::path(builtIn);
}

struct Catalogue {
  std::vector<LoaderEntry> loaders;
  std::vector<std::filesystem::path> roots;  // empty: the defaults
  // Loaded assets by "file|loader index", kept until UnloadUnusedAssets
  // finds nobody else holding them.
  std::map<std::string, std::shared_ptr<Resource>> live;
  // Where each (path, kind) was found, so repeated loads skip the disk.
  // Forgotten when the roots or the loaders change.
  std::map<std::pair<std::string, const TypeInfo*>, std::pair<std::filesystem::path, size_t>, std::less<>> found;

  Catalogue() {
    ReflectResource(Reflection());
    ReflectTextAsset(Reflection());
    // The reflection types are registered first because TypeOf asks for one of them here. Text
    // files get loader index 0, ahead of loaders added later.
    loaders.push_back({TypeOf<TextAsset>(), {".csv", ".txt", ".json", ".bytes"}, LoadTextAsset});
  }
};

Catalogue& TheCatalogue() {
  static Catalogue catalogue;
  return catalogue;
}

// A null request fits any loader; a loader without a kind fits only such a request.
bool Fits(const LoaderEntry& loader, const TypeInfo* kind) { return !kind || (loader.kind && loader.kind->IsA(kind)); }

// Resource paths are relative and stay inside their root.
bool IsSafeResourcePath(std::string_view path) {
  std::filesystem::path p(path);
  if (path.empty() || p.is_absolute() || p.has_root_name()) return false;
  // Whole path parts are compared, so "a..b" passes while "a/../b" is refused.
  for (const auto& part : p)
    if (part == "..") return false;
  return true;
}

struct Found {
  std::filesystem::path file;
  size_t loader;
};

std::optional<Found> Resolve(std::string_view path, const TypeInfo* kind) {
  if (!IsSafeResourcePath(path)) {
    Log::Error("Resource path refused: '" + std::string(path) + "' (must be relative, without '..')");
    return std::nullopt;
  }
  Catalogue& c = TheCatalogue();
  auto key = std::make_pair(std::string(path), kind);
  if (auto it = c.found.find(key); it != c.found.end()) return Found{it->second.first, it->second.second};
  for (const auto& root : Resources::Roots())
    for (size_t i = 0; i < c.loaders.size(); ++i) {
      if (!Fits(c.loaders[i], kind)) continue;
      for (const auto& extension : c.loaders[i].extensions) {
        // The extension is appended as text, so a dot in the name survives: "Data/v1.2" becomes
        // "Data/v1.2.csv".
        std::filesystem::path file = root / (std::string(path) + extension);
        std::error_code error;
        if (std::filesystem::is_regular_file(file, error)) {
          c.found[key] = {file, i};
          return Found{file, i};
        }
      }
    }
  // A miss is not remembered, so a file that appears later is found by the next request.
  return std::nullopt;
}

}  // namespace

void Resources::EnsureBuiltIns() { TheCatalogue(); }

void Resources::RegisterLoader(const TypeInfo* kind, std::vector<std::string> extensions, Loader load) {
  TheCatalogue().loaders.push_back({kind, std::move(extensions), std::move(load)});
  // A new loader can change earlier answers: its extension may match in a root that comes before
  // the one remembered.
  TheCatalogue().found.clear();
}

std::optional<std::filesystem::path> Resources::FindFile(std::string_view path, const TypeInfo* kind) {
  auto found = Resolve(path, kind);
  if (!found) return std::nullopt;
  return found->file;
}

std::shared_ptr<Resource> Resources::Load(std::string_view path, const TypeInfo* kind) {
  auto found = Resolve(path, kind);
  if (!found) return nullptr;
  Catalogue& c = TheCatalogue();
  // Requests for different kinds share one object when they reach the same file through the same
  // loader.
  std::string key = found->file.string() + "|" + std::to_string(found->loader);
  if (auto it = c.live.find(key); it != c.live.end()) return it->second;
  std::shared_ptr<Resource> asset = c.loaders[found->loader].load(found->file);
  // Nothing is stored for a failed read, so the next request tries the file again.
  if (!asset) return nullptr;
  asset->path_ = std::string(path);
  c.live[key] = asset;
  return asset;
}

// The path is taken by value because the coroutine runs on after the caller returns, when a view
// might dangle.
Task<std::shared_ptr<Resource>> Resources::LoadAsync(std::string path, const TypeInfo* kind) {
  co_await NextFrame();
  co_return Load(path, kind);
}

std::vector<std::filesystem::path> Resources::Roots() {
  const Catalogue& c = TheCatalogue();
  if (!c.roots.empty()) return c.roots;
  return {RootFromEnvironment("HEXPOP_ASSETS", HEXPOP_ASSETS_DIR),
          RootFromEnvironment("HEXPOP_GENERATED", HEXPOP_GENERATED_DIR)};
}

void Resources::SetRoots(std::vector<std::filesystem::path> roots) {
  TheCatalogue().roots = std::move(roots);
  TheCatalogue().found.clear();
}

void Resources::UnloadUnusedAssets() {
  auto& live = TheCatalogue().live;
  // A count of one means the map holds the last pointer. An asset held by another asset has a
  // higher count, so it may need a further call.
  std::erase_if(live, [](const auto& entry) { return entry.second.use_count() == 1; });
}

size_t Resources::liveAssetCount() { return TheCatalogue().live.size(); }

}  // namespace engine
