/*
 * Moves pictures between disk and RGBA bitmaps through SDL_image, and reads a PNG's size from its
 * first 24 bytes without decoding it. Loading and saving log their failures and return a default
 * Bitmap or false; the size reader fails silently with nullopt. The functions share no state.
 */
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <fstream>

#include "engine/core/log.h"
#include "engine/platform/image_file.h"

namespace engine {

Bitmap LoadImageFile(const std::string& path) {
  SDL_Surface* loaded = IMG_Load(path.c_str());
  if (!loaded) {
    Log::Error("Image \"" + path + "\" could not be read: " + IMG_GetError());
    return {};
  }
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
  // The conversion made a surface of its own, so the loaded one goes here whether or not that
  // worked.
  SDL_FreeSurface(loaded);
  if (!rgba) {
    Log::Error("Image \"" + path + "\" could not be converted: " + SDL_GetError());
    return {};
  }
  Bitmap image(rgba->w, rgba->h);
  SDL_LockSurface(rgba);
  // Row by row, because SDL may pad its rows: the two pitches can differ.
  for (int y = 0; y < rgba->h; ++y)
    std::memcpy(image.data() + size_t(y) * image.pitch(), static_cast<uint8_t*>(rgba->pixels) + size_t(y) * rgba->pitch,
                size_t(image.pitch()));
  SDL_UnlockSurface(rgba);
  SDL_FreeSurface(rgba);
  return image;
}

std::optional<ImageSize> ReadPngSize(const std::string& path) {
  // The signature, then the header chunk: length 13, "IHDR", width, height
  // (big-endian), as the first chunk of every PNG file.
  static constexpr std::array<uint8_t, 16> kStart = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n',
                                                     0, 0, 0, 13, 'I', 'H', 'D', 'R'};
  std::array<uint8_t, 24> head{};
  std::ifstream file(path, std::ios::binary);
  if (!file.read(reinterpret_cast<char*>(head.data()), head.size())) return std::nullopt;
  if (!std::equal(kStart.begin(), kStart.end(), head.begin())) return std::nullopt;
  // Most significant byte first, whatever the machine's order: 0, 0, 2, 28 gives 2 * 256 + 28 =
  // 540.
  auto big = [&](size_t at) {
    return uint32_t(head[at]) << 24 | uint32_t(head[at + 1]) << 16 | uint32_t(head[at + 2]) << 8 | head[at + 3];
  };
  // The format allows 2^31 - 1; a picture a texture can hold is far smaller.
  constexpr uint32_t kLargestSide = 16384;
  const uint32_t width = big(16), height = big(20);
  if (width == 0 || height == 0 || width > kLargestSide || height > kLargestSide) return std::nullopt;
  return ImageSize{int(width), int(height)};
}

bool SavePng(const Bitmap& image, const std::string& path) {
  if (image.empty()) {
    Log::Error("Image \"" + path + "\" was not written: the picture is empty");
    return false;
  }
  // The surface borrows the bitmap's pixels, so the bitmap must outlive it; freeing the surface
  // leaves them alone. The const_cast holds because saving only reads them.
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(image.data()), image.width(),
                                                      image.height(), 32, image.pitch(), SDL_PIXELFORMAT_RGBA32);
  bool ok = s && IMG_SavePNG(s, path.c_str()) == 0;
  if (!ok) Log::Error("Image \"" + path + "\" could not be written: " + IMG_GetError());
  if (s) SDL_FreeSurface(s);
  return ok;
}

}  // namespace engine
