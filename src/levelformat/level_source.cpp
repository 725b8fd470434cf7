/*
 * Hands out the inflated level file, preferring a chosen file, then a copy that some caller still
 * holds, then a background inflation, then a fresh one. A copy made from the resource is
 * remembered only through a weak reference, so its memory goes when the last caller lets go.
 * InflateInBackground leaves a future behind, which File() consumes when it finds no copy to
 * reuse.
 */
#include "levelformat/level_source.h"

#include <string>
#include <utility>

#include "engine/core/log.h"
#include "engine/resources/resources.h"
#include "levelformat/level_data.h"
#include "levelformat/level_file.h"

namespace hexpop {
namespace {

std::span<const uint8_t> BytesOf(const std::string& text) {
  return {reinterpret_cast<const uint8_t*>(text.data()), text.size()};
}

// Throws LevelFileError when the asset is damaged; touches nothing shared,
// so it may run on a worker thread.
std::shared_ptr<const LevelFile> Inflate(const std::shared_ptr<const engine::TextAsset>& asset) {
  return std::make_shared<const LevelFile>(LevelFile::FromCompressed(BytesOf(asset->bytes())));
}

}  // namespace

std::shared_ptr<const LevelFile> LevelFileSource::File() {
  if (chosenFile_) return chosenFile_;
  auto asset = engine::Resources::Load<engine::TextAsset>(LevelData::kLevelsResource);
  if (!asset) {
    engine::Log::Error(std::string("No level file: the resource ") + LevelData::kLevelsResource + " is missing");
    return nullptr;
  }
  // Both conditions matter: a live copy that came from another asset would answer a reloaded
  // resource with its old levels.
  if (std::shared_ptr<const LevelFile> held = assetFile_.lock(); held && asset_.lock() == asset) return held;
  asset_.reset();
  assetFile_.reset();
  // Emptying the member first means an inflation is used once at most, even if it failed. A result
  // for another asset is dropped, and releasing the last future from std::async waits for its
  // worker.
  auto inflating = std::exchange(inflating_, {});
  bool inflated = inflating.valid() && std::exchange(inflatingAsset_, nullptr) == asset;
  try {
    // get() rethrows what the worker threw, so both ways of inflating end in the same handler.
    std::shared_ptr<const LevelFile> file = inflated ? inflating.get() : Inflate(asset);
    asset_ = asset;
    assetFile_ = file;
    return file;
  } catch (const LevelFileError& e) {
    engine::Log::Error(std::string("Level file ") + LevelData::kLevelsResource + " is damaged: " + e.what());
    return nullptr;
  }
}

void LevelFileSource::InflateInBackground() {
  if (chosenFile_ || !assetFile_.expired() || inflating_.valid()) return;
  auto asset = engine::Resources::Load<engine::TextAsset>(LevelData::kLevelsResource);
  if (!asset) return;  // File() says so when the levels are first read
  inflatingAsset_ = asset;
  inflating_ = std::async(std::launch::async, [asset] { return Inflate(asset); }).share();
}

bool LevelFileSource::UseFile(const std::filesystem::path& file) {
  try {
    // Assigned only once the read has succeeded, so a failure keeps the earlier choice.
    chosenFile_ = std::make_shared<const LevelFile>(LevelFile::ReadCompressedFile(file));
    return true;
  } catch (const LevelFileError& e) {
    engine::Log::Error(std::string("Level file not used: ") + e.what());
    return false;
  }
}

// Blocks until the worker ends if an inflation is still running, because its last future is
// released here.
void LevelFileSource::Reset() { *this = LevelFileSource{}; }

LevelFileSource& GameLevelSource() {
  static LevelFileSource source;
  return source;
}

}  // namespace hexpop
