#include "engine/render/texture.h"

namespace engine {

Texture::Texture(std::string name, Bitmap image, bool smooth)
    : name_(std::move(name)), image_(std::move(image)), smooth_(smooth) {}

Texture::~Texture() {
  // Textures may outlive the device (resource caches, statics); a device that
  // is gone took its handles with it.
  if (handle_ && !deviceLife_.expired()) device_->DestroyTexture(handle_);
}

void Texture::SetImage(Bitmap image) {
  image_ = std::move(image);
  dirty_ = true;
  grey_.reset();
}

Bitmap& Texture::EditImage() {
  dirty_ = true;
  grey_.reset();
  return image_;
}

TextureHandle Texture::Upload(RenderDevice& device) {
  bool stale = device_ != &device || deviceLife_.expired() || !handle_;
  if (stale) {
    device_ = &device;
    deviceLife_ = device.lifetime();
    handle_ = device.CreateTexture(image_, smooth_);
    dirty_ = false;
  } else if (dirty_) {
    device.UpdateTexture(handle_, image_);
    dirty_ = false;
  }
  return handle_;
}

const std::shared_ptr<Texture>& Texture::Greyscale() {
  if (!grey_) grey_ = std::make_shared<Texture>(name_ + " (grey)", image_.Greyscale(), smooth_);
  return grey_;
}

const std::shared_ptr<Texture>& Texture::White() {
  static const auto white = std::make_shared<Texture>("white", Bitmap(4, 4, {255, 255, 255, 255}));
  return white;
}

void ReflectTexture(Registry& r) {
  r.Class<Texture>("Texture2D", Assembly::Engine)
      .Base<Resource>()
      .Property("width", &Texture::width)
      .Property("height", &Texture::height);
}

}  // namespace engine
