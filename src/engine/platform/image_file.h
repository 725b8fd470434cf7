#pragma once
// Reading and writing pictures as files (PNG; reading also takes the other
// formats the image library knows). Failures are logged and reported as an
// empty picture or false.
#include <string>

#include "engine/render/bitmap.h"

namespace engine {

Bitmap LoadImageFile(const std::string& path);
bool SavePng(const Bitmap& image, const std::string& path);

}  // namespace engine
