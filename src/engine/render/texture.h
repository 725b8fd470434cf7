#pragma once
// A picture kept in memory and uploaded to the render device on first draw,
// so textures can be loaded (and tested) before any device exists. A device
// that is re-created gets fresh uploads on the next draw.
#include <memory>
#include <string>

#include "engine/resources/resource.h"
#include "engine/render/render_device.h"

namespace engine {

class Texture : public Resource {
 public:
  ENGINE_REFLECTED(Texture)
  // Smooth textures are filtered when drawn scaled; glyphs are not.
  Texture(std::string name, Bitmap image, bool smooth = true);
  ~Texture() override;

  const std::string& name() const { return name_; }
  int width() const { return image_.width(); }
  int height() const { return image_.height(); }
  const Bitmap& image() const { return image_; }
  // Replaces the picture, or changes it in place; the next draw re-uploads it.
  void SetImage(Bitmap image);
  Bitmap& EditImage();

  // The device handle, uploading (or re-uploading) when needed.
  TextureHandle Upload(RenderDevice& device);

  // The same picture in grey (made once, on first use): the grey-out effect.
  const std::shared_ptr<Texture>& Greyscale();

  // A 4 × 4 white picture: plain-colour quads, missing sprites.
  static const std::shared_ptr<Texture>& White();

 private:
  std::string name_;
  Bitmap image_;
  bool smooth_ = true;
  RenderDevice* device_ = nullptr;
  std::weak_ptr<const void> deviceLife_;
  TextureHandle handle_ = 0;
  bool dirty_ = true;
  std::shared_ptr<Texture> grey_;
};

void ReflectTexture(Registry& r);

}  // namespace engine
