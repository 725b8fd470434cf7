#pragma once
// Reading and writing pictures as files (PNG; reading also takes the other
// formats the image library knows). Failures are logged and reported as an
// empty picture or false.
#include <optional>
#include <string>

#include "engine/render/bitmap.h"

namespace engine {

Bitmap LoadImageFile(const std::string& path);
// The width and height a PNG file's header gives, without reading its
// pixels; nothing for another format or a broken header.
struct ImageSize {
  int width = 0, height = 0;
};
std::optional<ImageSize> ReadPngSize(const std::string& path);
bool SavePng(const Bitmap& image, const std::string& path);

}  // namespace engine
