#include "engine/platform/sdl/sdl_render_device.h"

#include <SDL2/SDL.h>

#include <cstddef>
#include <string>

#include "engine/core/log.h"

namespace engine::sdl {

// Batches go to SDL without copying, so our vertex must be SDL's.
static_assert(sizeof(Vertex) == sizeof(SDL_Vertex));
static_assert(offsetof(Vertex, color) == offsetof(SDL_Vertex, color));
static_assert(offsetof(Vertex, uv) == offsetof(SDL_Vertex, tex_coord));

SdlRenderDevice::SdlRenderDevice(SDL_Renderer* renderer, bool filtering) : renderer_(renderer), filtering_(filtering) {
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

SdlRenderDevice::~SdlRenderDevice() {
  for (auto& [handle, texture] : textures_) SDL_DestroyTexture(texture);
  SDL_DestroyRenderer(renderer_);
}

int SdlRenderDevice::width() const {
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(renderer_, &w, &h);
  return w;
}

int SdlRenderDevice::height() const {
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(renderer_, &w, &h);
  return h;
}

TextureHandle SdlRenderDevice::CreateTexture(const Bitmap& image, bool smooth) {
  if (image.empty()) return 0;
  SDL_Texture* t = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, image.width(),
                                     image.height());
  if (!t) {
    Log::Error(std::string("Texture could not be created: ") + SDL_GetError());
    return 0;
  }
  SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(t, smooth && filtering_ ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
  SDL_UpdateTexture(t, nullptr, image.data(), image.pitch());
  TextureHandle handle = nextHandle_++;
  textures_[handle] = t;
  return handle;
}

void SdlRenderDevice::UpdateTexture(TextureHandle handle, const Bitmap& image) {
  auto it = textures_.find(handle);
  if (it == textures_.end() || image.empty()) return;
  int w = 0, h = 0;
  SDL_QueryTexture(it->second, nullptr, nullptr, &w, &h);
  if (w != image.width() || h != image.height()) {
    SDL_ScaleMode mode = SDL_ScaleModeNearest;
    SDL_GetTextureScaleMode(it->second, &mode);
    SDL_Texture* t = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, image.width(),
                                       image.height());
    if (!t) return;
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(t, mode);
    SDL_DestroyTexture(it->second);
    it->second = t;
  }
  SDL_UpdateTexture(it->second, nullptr, image.data(), image.pitch());
}

void SdlRenderDevice::DestroyTexture(TextureHandle handle) {
  auto it = textures_.find(handle);
  if (it == textures_.end()) return;
  SDL_DestroyTexture(it->second);
  textures_.erase(it);
}

void SdlRenderDevice::Clear(Color color) {
  Rgba8 c = Rgba8::From(color);
  SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
  SDL_RenderClear(renderer_);
}

void SdlRenderDevice::DrawTriangles(TextureHandle handle, std::span<const Vertex> vertices,
                                    std::span<const int> indices) {
  if (vertices.empty()) return;
  SDL_Texture* texture = nullptr;
  if (handle) {
    auto it = textures_.find(handle);
    if (it == textures_.end()) return;
    texture = it->second;
  }
  SDL_RenderGeometry(renderer_, texture, reinterpret_cast<const SDL_Vertex*>(vertices.data()), int(vertices.size()),
                     indices.empty() ? nullptr : indices.data(), int(indices.size()));
}

void SdlRenderDevice::SetClip(std::optional<PixelRect> clip) {
  if (!clip) {
    SDL_RenderSetClipRect(renderer_, nullptr);
    return;
  }
  SDL_Rect r{clip->x, clip->y, clip->width, clip->height};
  SDL_RenderSetClipRect(renderer_, &r);
}

Bitmap SdlRenderDevice::ReadPixels() {
  Bitmap image(width(), height());
  if (image.empty()) return image;
  if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, image.data(), image.pitch()) != 0)
    Log::Error(std::string("The frame could not be read back: ") + SDL_GetError());
  return image;
}

Rgba8 SdlRenderDevice::ReadPixel(int x, int y) {
  Rgba8 p;
  SDL_Rect r{x, y, 1, 1};
  SDL_RenderReadPixels(renderer_, &r, SDL_PIXELFORMAT_RGBA32, &p, 4);
  return p;
}

std::string SdlRenderDevice::name() const {
  SDL_RendererInfo info;
  if (!renderer_ || SDL_GetRendererInfo(renderer_, &info) != 0) return "none";
  return info.name;
}

}  // namespace engine::sdl
