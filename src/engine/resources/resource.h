#pragma once
// Base of every loaded asset (text, texture, sprite, sound, template). A
// resource kind is its reflected type, so a loader can be asked for "a
// Sprite" or for any asset at all.
#include <string>

#include "engine/core/reflection.h"

namespace engine {

class Resource : public Object {
 public:
  ENGINE_REFLECTED(Resource)
  // The resource path it was loaded from, without extension ("Data/items").
  const std::string& path() const { return path_; }

 private:
  friend class Resources;
  std::string path_;
};

// A text or binary file, with its bytes exactly as stored (.csv, .txt, .json, .bytes).
class TextAsset final : public Resource {
 public:
  ENGINE_REFLECTED(TextAsset)
  TextAsset() = default;
  explicit TextAsset(std::string bytes) : bytes_(std::move(bytes)) {}
  const std::string& text() const { return bytes_; }
  const std::string& bytes() const { return bytes_; }

 private:
  std::string bytes_;
};

void ReflectResource(Registry& r);
void ReflectTextAsset(Registry& r);

}  // namespace engine
