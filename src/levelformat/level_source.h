#pragma once
// Where the game reads its levels from: the file chosen with --levels, or the
// resource "Data/levels". The inflated copy of the resource is kept together
// with the asset it came from: while that asset stays loaded the resource
// loader hands out the same object, so a later level is read without
// inflating again.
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
  std::shared_ptr<const engine::TextAsset> asset_;
  std::shared_ptr<const LevelFile> assetFile_;
  // The inflation under way and the asset it inflates.
  std::shared_future<std::shared_ptr<const LevelFile>> inflating_;
  std::shared_ptr<const engine::TextAsset> inflatingAsset_;
};

// The game's level source.
LevelFileSource& GameLevelSource();

}  // namespace hexpop
