#pragma once
// Where the game reads its levels from: the file chosen with --levels, or the
// resource "Data/levels". The resource's inflated copy (2 MiB for the shipped
// levels) lives only as long as someone holds it: the game reads one level
// when a level starts and lets it go, inflating again (a few milliseconds)
// for the next; a caller reading many levels in a row (the simulator) holds
// File() between them, and gets the same copy while the resource loader
// still hands out the same asset.
//
// The game has one source, GameLevelSource(), which LevelData::LoadLevel(n)
// reads; the game session resets it with the rest of the game's state.
#include <filesystem>
#include <future>
#include <memory>

namespace engine {
class TextAsset;
}

namespace hexpop {

class LevelFile;

class LevelFileSource {
 public:
  // The level file to read: the chosen one, else the resource's inflated copy.
  // Null, with the reason logged, when the resource is missing or damaged.
  std::shared_ptr<const LevelFile> File();

  // Reads `file` now and makes File() return it. False, with the reason logged
  // and nothing changed, when the file cannot be read or is damaged.
  bool UseFile(const std::filesystem::path& file);

  // Starts inflating the resource on a worker thread (unless a file is
  // chosen), so that the first level read does not wait for it: the shipped
  // file inflates to about 2 MiB, 7 ms. File() takes the result, waiting for
  // it if it is not ready; a damaged resource is logged there as before.
  void InflateInBackground();

  // Back to the start: the resource, nothing chosen and nothing cached.
  void Reset();

 private:
  std::shared_ptr<const LevelFile> chosenFile_;
  std::weak_ptr<const engine::TextAsset> asset_;
  std::weak_ptr<const LevelFile> assetFile_;
  // The inflation under way and the asset it inflates.
  std::shared_future<std::shared_ptr<const LevelFile>> inflating_;
  std::shared_ptr<const engine::TextAsset> inflatingAsset_;
};

// The game's level source.
LevelFileSource& GameLevelSource();

}  // namespace hexpop
