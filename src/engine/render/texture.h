#pragma once
// A picture uploaded to the render device on first draw, so textures can be
// loaded (and tested) before any device exists. A device that is re-created
// gets fresh uploads on the next draw.
//
// A texture made from a picture in memory keeps it (the glyph atlas edits
// its own). One read from a file keeps only its size: the picture is read
// when it is first uploaded and let go once the device has it; a new device,
// or the grey copy, reads the file again.
#include <functional>
#include <memory>
#include <string>

#include "engine/resources/resource.h"
#include "engine/render/render_device.h"

namespace engine {

class Texture : public Resource {
 public:
  ENGINE_REFLECTED(Texture)
  // Reads the picture again; an empty one when it cannot (the reason logged).
  using Reader = std::function<Bitmap()>;

  // Smooth textures are filtered when drawn scaled; glyphs are not.
  Texture(std::string name, Bitmap image, bool smooth = true);
  // A picture of `width` × `height` that `read` gives when it is needed.
  Texture(std::string name, int width, int height, Reader read, bool smooth = true);
  ~Texture() override;

  const std::string& name() const { return name_; }
  int width() const { return width_; }
  int height() const { return height_; }
  // The picture: the one kept, else read again.
  Bitmap Picture() const;
  // Replaces the picture, or changes it in place; the next draw re-uploads
  // it, and from then on the texture keeps it.
  void SetImage(Bitmap image);
  Bitmap& EditImage();
  // The reader's picture changed (its size may have too): the next draw
  // reads and uploads it again. A texture keeping its picture ignores this.
  void Reread(int width, int height);

  // The device handle, uploading (or re-uploading) when needed.
  TextureHandle Upload(RenderDevice& device);

  // The same picture in grey (made once, on first use): the grey-out effect.
  const std::shared_ptr<Texture>& Greyscale();

  // A 4 × 4 white picture: plain-colour quads, missing sprites.
  static const std::shared_ptr<Texture>& White();

 private:
  // The picture read again, or a transparent one of the size when that fails.
  Bitmap Read() const;

  std::string name_;
  int width_ = 0, height_ = 0;
  Bitmap image_;  // empty while a reader has it
  Reader read_;   // none when the picture is kept
  bool smooth_ = true;
  RenderDevice* device_ = nullptr;
  std::weak_ptr<const void> deviceLife_;
  TextureHandle handle_ = 0;
  bool dirty_ = true;
  std::shared_ptr<Texture> grey_;
};

void ReflectTexture(Registry& r);

}  // namespace engine
