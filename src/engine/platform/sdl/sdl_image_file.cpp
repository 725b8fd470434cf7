#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <cstring>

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
  SDL_FreeSurface(loaded);
  if (!rgba) {
    Log::Error("Image \"" + path + "\" could not be converted: " + SDL_GetError());
    return {};
  }
  Bitmap image(rgba->w, rgba->h);
  SDL_LockSurface(rgba);
  for (int y = 0; y < rgba->h; ++y)
    std::memcpy(image.data() + size_t(y) * image.pitch(), static_cast<uint8_t*>(rgba->pixels) + size_t(y) * rgba->pitch,
                size_t(image.pitch()));
  SDL_UnlockSurface(rgba);
  SDL_FreeSurface(rgba);
  return image;
}

bool SavePng(const Bitmap& image, const std::string& path) {
  if (image.empty()) {
    Log::Error("Image \"" + path + "\" was not written: the picture is empty");
    return false;
  }
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(image.data()), image.width(),
                                                      image.height(), 32, image.pitch(), SDL_PIXELFORMAT_RGBA32);
  bool ok = s && IMG_SavePNG(s, path.c_str()) == 0;
  if (!ok) Log::Error("Image \"" + path + "\" could not be written: " + IMG_GetError());
  if (s) SDL_FreeSurface(s);
  return ok;
}

}  // namespace engine
