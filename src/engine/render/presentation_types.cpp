#include "engine/render/presentation_types.h"

#include "engine/platform/image_file.h"
#include "engine/render/camera.h"
#include "engine/render/particle_system.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/text_mesh.h"
#include "engine/resources/resources.h"
#include "engine/scene/scene_types.h"
#include "engine/ui/animator.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/grid_layout.h"
#include "engine/ui/image.h"
#include "engine/ui/pointer_event_relay.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/safe_area.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_effect.h"
#include "engine/ui/ui_event.h"

namespace engine {
namespace {

// A texture read from a file; null (the reason logged) when it cannot be
// read. A PNG file is only measured here: its pixels are read when the
// texture is first drawn, and again whenever they are needed after that.
std::shared_ptr<Texture> ReadTexture(const std::filesystem::path& file) {
  std::string path = file.string();
  if (std::optional<ImageSize> size = ReadPngSize(path))
    return std::make_shared<Texture>(file.stem().string(), size->width, size->height,
                                     [path] { return LoadImageFile(path); });
  Bitmap pixels = LoadImageFile(path);
  if (pixels.empty()) return nullptr;
  return std::make_shared<Texture>(file.stem().string(), std::move(pixels));
}

void RegisterLoaders() {
  Resources::RegisterLoader<Texture>({".png"}, [](const std::filesystem::path& f) { return ReadTexture(f); });
  Resources::RegisterLoader<Sprite>({".png"}, [](const std::filesystem::path& f) -> std::shared_ptr<Sprite> {
    auto texture = ReadTexture(f);
    return texture ? std::make_shared<Sprite>(std::move(texture)) : nullptr;
  });
}

}  // namespace

void RegisterPresentationTypes(Registry& r) {
  // Registering twice would add every member twice.
  if (r.Find("SpriteRenderer")) return;
  // Components name Component as their base.
  ReflectSceneTypes(r);
  // Enums and bases before the classes whose members use them.
  ReflectTexture(r);
  ReflectSprite(r);
  ReflectTextAnchor(r);
  ReflectUIEvent(r);
  ReflectCamera(r);
  ReflectWorldRenderer(r);
  ReflectSpriteRenderer(r);
  ReflectTextMesh(r);
  ReflectParticleSystem(r);
  ReflectRectTransform(r);
  ReflectCanvas(r);
  ReflectCanvasGroup(r);
  ReflectRectMask2D(r);
  ReflectSafeArea(r);
  ReflectGraphic(r);
  ReflectImage(r);
  ReflectText(r);
  ReflectButton(r);
  ReflectPointerEventRelay(r);
  ReflectScrollRect(r);
  ReflectGridLayout(r);
  ReflectDropdown(r);
  ReflectUIEffect(r);
  ReflectAnimator(r);
  RegisterLoaders();
}

}  // namespace engine
