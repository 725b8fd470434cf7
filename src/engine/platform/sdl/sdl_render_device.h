#pragma once
// The render device on an SDL renderer (a window's, or a software renderer
// drawing into a picture in memory). Only platform/sdl/ sees this header.
#include <unordered_map>

#include "engine/render/render_device.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace engine::sdl {

class SdlRenderDevice final : public RenderDevice {
 public:
  // Takes ownership of the renderer. Without `filtering` every texture takes
  // the nearest pixel (offscreen: the software renderer's pixels, and no
  // filtering cost on a CPU rasteriser).
  SdlRenderDevice(SDL_Renderer* renderer, bool filtering);
  ~SdlRenderDevice() override;

  int width() const override;
  int height() const override;
  TextureHandle CreateTexture(const Bitmap& image, bool smooth) override;
  void UpdateTexture(TextureHandle texture, const Bitmap& image) override;
  void DestroyTexture(TextureHandle texture) override;
  void Clear(Color color) override;
  void DrawTriangles(TextureHandle texture, std::span<const Vertex> vertices, std::span<const int> indices) override;
  void SetClip(std::optional<PixelRect> clip) override;
  Bitmap ReadPixels() override;
  Rgba8 ReadPixel(int x, int y) override;
  std::string name() const override;

  SDL_Renderer* renderer() const { return renderer_; }

 private:
  SDL_Renderer* renderer_;
  bool filtering_;
  std::unordered_map<TextureHandle, SDL_Texture*> textures_;
  TextureHandle nextHandle_ = 1;
};

}  // namespace engine::sdl
