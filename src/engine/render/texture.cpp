/*
 * Keeps a picture and its copy on the device in step. The pixels either stay in memory or come
 * from a reader called whenever they are needed. Changes only mark the texture dirty and drop the
 * grey copy; the next Upload sends the picture and returns the handle to draw with.
 */
#include "engine/render/texture.h"

#include "engine/core/log.h"

namespace engine {

Texture::Texture(std::string name, Bitmap image, bool smooth)
    : name_(std::move(name)), width_(image.width()), height_(image.height()), image_(std::move(image)),
      smooth_(smooth) {}

Texture::Texture(std::string name, int width, int height, Reader read, bool smooth)
    : name_(std::move(name)), width_(width), height_(height), read_(std::move(read)), smooth_(smooth) {}

Texture::~Texture() {
  // Textures may outlive the device (resource caches, statics); a device that
  // is gone took its handles with it.
  if (handle_ && !deviceLife_.expired()) device_->DestroyTexture(handle_);
}

Bitmap Texture::Read() const {
  Bitmap picture = read_();
  if (picture.width() == width_ && picture.height() == height_) return picture;
  // The sprites cut from it were measured on the size it had when loaded.
  if (!picture.empty())
    Log::Error("Texture \"" + name_ + "\" changed size on disk (" + std::to_string(width_) + "x" +
               std::to_string(height_) + " when loaded); it is drawn transparent");
  // A failed or resized read still yields the recorded size, fully clear, so coordinates computed
  // from it stay valid.
  return Bitmap(width_, height_);
}

Bitmap Texture::Picture() const { return read_ ? Read() : image_; }

void Texture::SetImage(Bitmap image) {
  image_ = std::move(image);
  width_ = image_.width();
  height_ = image_.height();
  // From here on the picture lives in memory and the reader is no longer asked.
  read_ = nullptr;
  dirty_ = true;
  grey_.reset();
}

Bitmap& Texture::EditImage() {
  // A picture from a reader is first brought into memory, since edits to a temporary would be
  // lost. The texture is marked dirty at this call, so later edits need a new call after an
  // upload.
  if (read_) SetImage(Read());
  dirty_ = true;
  grey_.reset();
  return image_;
}

void Texture::Reread(int width, int height) {
  // Without a reader there is nothing to read again, and the size must keep matching the image in
  // memory.
  if (!read_) return;
  width_ = width;
  height_ = height;
  dirty_ = true;
  grey_.reset();
}

TextureHandle Texture::Upload(RenderDevice& device) {
  // The address alone is not enough: a new device may sit where a destroyed one was, and the
  // expired lifetime tells them apart.
  bool stale = device_ != &device || deviceLife_.expired() || !handle_;
  if (!stale && !dirty_) return handle_;
  // A picture read from its file is read for the upload and not kept.
  Bitmap read;
  // Both branches are lvalues, so the reference binds to `read` or to image_ without copying
  // pixels.
  const Bitmap& picture = read_ ? (read = Read()) : image_;
  if (stale) {
    device_ = &device;
    deviceLife_ = device.lifetime();
    handle_ = device.CreateTexture(picture, smooth_);
  } else {
    device.UpdateTexture(handle_, picture);
  }
  dirty_ = false;
  return handle_;
}

const std::shared_ptr<Texture>& Texture::Greyscale() {
  if (grey_) return grey_;
  const std::string name = name_ + " (grey)";
  if (read_)
    grey_ = std::make_shared<Texture>(name, width_, height_, [read = read_] { return read().Greyscale(); }, smooth_);
  else
    grey_ = std::make_shared<Texture>(name, image_.Greyscale(), smooth_);
  return grey_;
}

const std::shared_ptr<Texture>& Texture::White() {
  // One shared texture for sprites that have none; multiplying by white leaves the vertex colour
  // as it is.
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
