/*
 * Builds the payment sheet and carries its answer back. Show creates a root canvas that outlives
 * scene loads, lays out the shade, the sheet, its labels and two buttons with the helpers above
 * it, and stores the two callbacks in a component on the root. A press on either button goes to
 * Answer, which picks one callback, takes the sheet down through Close and then runs it. Close
 * called directly ends the dialog with neither callback run.
 */
#include "services/desktop/store_dialog.h"

#include "engine/platform/screen.h"
#include "engine/render/sprite.h"
#include "engine/resources/resources.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "services/desktop/view_anchors.h"

namespace services {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Vec2;

// Above the game's panels and tips, below a full-screen ad.
constexpr int kDialogOrder = 29500;

const Color kShade{0, 0, 0, 0.55f};
const Color kSheet{1, 1, 1, 1};
const Color kInk{0.125f, 0.129f, 0.141f, 1};   // #202124
const Color kMuted{0.373f, 0.388f, 0.408f, 1};  // #5F6368
const Color kRule{0.89f, 0.898f, 0.918f, 1};
const Color kBuy{0.102f, 0.498f, 0.216f, 1};    // #1A7F37, white text 5.1 : 1
const Color kLink{0.122f, 0.4f, 0.761f, 1};     // #1F66C2
const Color kIconBack{0.953f, 0.957f, 0.965f, 1};

// Anchored to both corners with zero size, so the piece stretches over its whole parent.
constexpr Anchors Fill{{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}};
// A rectangle hung from the sheet's top-left corner.
constexpr Anchors TopLeft(float x, float y, float w, float h) { return {{0, 1}, {0, 1}, {0, 1}, {x, -y}, {w, h}}; }
// A rectangle centred across the sheet, `y` above its bottom edge.
constexpr Anchors Bottom(float y, float w, float h) { return {{0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {0, y}, {w, h}}; }

GameObject* Node(const char* name, GameObject* parent, const Anchors& a) {
  GameObject* o = GameObject::Create(name, parent);
  Place(o, a);
  return o;
}

// Unless `blocks` is set the image takes no raycasts, so decoration never catches a press meant
// for something behind it.
engine::Image* Box(const char* name, GameObject* parent, const Anchors& a, Color color, bool blocks = false) {
  auto* image = Node(name, parent, a)->AddComponent<engine::Image>();
  image->color = color;
  image->raycastTarget = blocks;
  return image;
}

void Label(const char* name, GameObject* parent, const Anchors& a, const std::string& text, int size, Color color,
           engine::TextAnchor alignment) {
  auto* label = Node(name, parent, a)->AddComponent<engine::Text>();
  label->text = text;
  label->fontSize = size;
  label->color = color;
  label->alignment = alignment;
  label->raycastTarget = false;
}

// `o` must already carry an Image, as objects made by Box do, because the button takes it as its
// target graphic.
void OnClick(GameObject* o, std::function<void()> action) {
  auto* button = o->AddComponent<engine::Button>();
  button->targetGraphic = engine::Ref<engine::Graphic>(o->GetComponent<engine::Image>());
  button->onClick.AddListener([action = std::move(action)](const engine::Value&) { action(); });
}

}  // namespace

engine::Ref<StoreDialog> StoreDialog::Show(const StoreDialogProduct& product, std::function<void()> buy,
                                           std::function<void()> cancel) {
  engine::World::ConstructionBatch batch;
  GameObject* root = GameObject::Create(kRootName);
  root->DontDestroyOnLoad();
  root->AddComponent<engine::RectTransform>();
  auto* canvas = root->AddComponent<engine::Canvas>();
  canvas->sortingOrder = kDialogOrder;
  // A landscape screen scales by the height, so the sheet keeps a phone's size.
  canvas->matchWidthOrHeight = engine::Screen::width() > engine::Screen::height() ? 1.0f : 0.0f;
  Box("Shade", root, Fill, kShade, /*blocks=*/true);

  GameObject* sheet = Box("Sheet", root, Bottom(0, 1080, 860), kSheet, true)->gameObject();
  Box("Grabber", sheet, {{0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, -26}, {120, 12}}, kRule);
  Label("Store", sheet, TopLeft(60, 60, 480, 60), "Simulated store", 38, kMuted, engine::TextAnchor::MiddleLeft);
  Label("Account", sheet, {{1, 1}, {1, 1}, {1, 1}, {-60, -60}, {480, 60}}, "test account", 34, kMuted,
        engine::TextAnchor::MiddleRight);
  // Stretched across the sheet with a width of -120, meaning 120 less than the parent: 1080 - 120
  // = 960 units, a margin of 60 on both sides.
  Box("Rule", sheet, {{0, 1}, {1, 1}, {0.5f, 1}, {0, -140}, {-120, 3}}, kRule);

  engine::Image* iconBack = Box("IconBack", sheet, TopLeft(60, 180, 180, 180), kIconBack);
  // With no sprite name, or one that fails to load, the pale square behind the icon is left
  // standing alone.
  if (!product.sprite.empty())
    if (auto sprite = engine::Resources::Load<engine::Sprite>("Sprites/" + product.sprite)) {
      // 150 centred in the 180 square leaves a border of 15 on each side.
      engine::Image* icon = Box("Icon", iconBack->gameObject(), {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0},
                                                                  {150, 150}}, Color::White());
      icon->sprite = sprite;
    }
  Label("Title", sheet, TopLeft(280, 190, 500, 100), product.title, 54, kInk, engine::TextAnchor::MiddleLeft);
  Label("App", sheet, TopLeft(280, 290, 500, 60), "Hexpop", 38, kMuted, engine::TextAnchor::MiddleLeft);
  Label("Price", sheet, {{1, 1}, {1, 1}, {1, 1}, {-60, -190}, {260, 100}}, product.price, 54, kInk,
        engine::TextAnchor::MiddleRight);
  Box("Rule2", sheet, {{0, 1}, {1, 1}, {0.5f, 1}, {0, -400}, {-120, 3}}, kRule);
  Label("Note", sheet, Bottom(330, 960, 80), "A test purchase: no money changes hands.", 36, kMuted,
        engine::TextAnchor::MiddleCenter);

  // The callbacks are in place before the buttons exist, so no press can find the dialog without
  // them.
  auto* dialog = root->AddComponent<StoreDialog>();
  dialog->buy_ = std::move(buy);
  dialog->cancel_ = std::move(cancel);
  engine::Ref<StoreDialog> self(dialog);

  // Measured from the bottom edge, Buy covers 170 to 310 and Cancel 40 to 150, which leaves 20
  // between them and 20 below the note at 330.
  GameObject* buyButton = Box("Buy", sheet, Bottom(170, 960, 140), kBuy, true)->gameObject();
  Label("Text", buyButton, Fill, "Buy", 52, Color::White(), engine::TextAnchor::MiddleCenter);
  // The handler captures a Ref and tests it before the call, instead of holding a bare pointer to
  // the component.
  OnClick(buyButton, [self] {
    if (self) self->Answer(true);
  });
  // Painted in the sheet's own colour, so just the text shows, yet the box is needed to catch the
  // press and to serve as the button's graphic.
  GameObject* cancelButton = Box("Cancel", sheet, Bottom(40, 960, 110), kSheet, true)->gameObject();
  Label("Text", cancelButton, Fill, "Cancel", 46, kLink, engine::TextAnchor::MiddleCenter);
  OnClick(cancelButton, [self] {
    if (self) self->Answer(false);
  });
  return self;
}

// The chosen callback is moved into a local first, because Close clears both members. It runs
// last, when the dialog has already let go of its state, so it may open another dialog or drop
// this one. An empty callback is skipped.
void StoreDialog::Answer(bool buy) {
  auto answer = buy ? std::move(buy_) : std::move(cancel_);
  Close();
  if (answer) answer();
}

// Clearing both callbacks releases whatever they captured and leaves a later Answer with nothing
// to run.
void StoreDialog::Close() {
  buy_ = {};
  cancel_ = {};
  engine::World::Destroy(gameObject());
}

}  // namespace services
