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

  // Back to the start: the resource, nothing chosen and nothing cached.
  void Reset();

 private:
  std::shared_ptr<const LevelFile> chosenFile_;
  std::shared_ptr<const engine::TextAsset> asset_;
  std::shared_ptr<const LevelFile> assetFile_;
};

// The game's level source.
LevelFileSource& GameLevelSource();

}  // namespace hexpop
