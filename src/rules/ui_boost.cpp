/*
 * Drives one booster button by polling: it looks the item up each frame and redraws what has
 * changed, so nothing has to notify it. Awake puts the current charge on the bar without a slide
 * and wires the tap; after that Update calls ShowFill only when the charge differs from the one
 * last shown, then ShowState. A tap goes through OnBtnBoost, which writes the selection into
 * States and loads the launcher ball. The ring follows States::curBoost, so a cancel made
 * elsewhere shows at the next Update.
 */
#include "rules/ui_boost.h"

#include <cmath>
#include <string>

#include "binding/event_action.h"
#include "binding/view_model.h"
#include "board/ball.h"
#include "board/ui_game.h"
#include "engine/core/log.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/game_object.h"
#include "engine/scene/template.h"
#include "engine/scene/world.h"
#include "engine/time/random.h"
#include "engine/time/time.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tweens.h"
#include "engine/ui/animator.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "rules/booster_looks.h"
#include "rules/booster_rocket.h"
#include "rules/effects.h"
#include "rules/rule_sounds.h"
#include "shell/panel_buy.h"
#include "state/booster_table.h"
#include "state/localization.h"
#include "state/states.h"

namespace hexpop {

namespace {

constexpr float kMoveToLauncherSeconds = 0.6f;
// Added to the flight time, this gives the spark a life of 0.6 + 1.1 = 1.7 seconds.
constexpr float kMoveEffectStays = 1.1f;
// The selected button's ring breathes so it is seen out of the corner of an eye.
constexpr float kSelectedPulseHz = 1.6f;
constexpr float kSelectedPulse = 0.06f;

// "{0}" in a translated pattern takes the value.
std::string FormatFirst(std::string pattern, const std::string& value) {
  // Only the first placeholder is filled; a pattern without one comes back unchanged.
  const size_t at = pattern.find("{0}");
  return at == std::string::npos ? pattern : pattern.replace(at, 3, value);
}

std::string TitleOf(const ItemInfo& item) {
  const engine::Value title = item.title();
  return title.Is(engine::ValueKind::String) ? title.AsString() : item.id;
}

std::shared_ptr<engine::AudioClip> RandomClickClip() {
  SoundBase* sound = SoundBase::Instance();
  if (!sound || sound->powerup_click.empty()) return nullptr;
  return sound->powerup_click[engine::Random::Shared().Range(0, static_cast<int>(sound->powerup_click.size()))];
}

std::optional<engine::Vec2> CanvasToWorld(const engine::GameObject& ui, engine::Vec2 onCanvas) {
  const engine::Camera* camera = engine::Camera::main();
  const auto* canvas = ui.GetComponentInParent<engine::Canvas>();
  if (!camera || !canvas) return std::nullopt;
  return camera->ScreenToWorldPoint(engine::Vec3(canvas->CanvasToScreen(onCanvas))).xy();
}

void SetActive(const engine::Ref<engine::GameObject>& object, bool active) {
  if (object && object->activeSelf() != active) object->SetActive(active);
}

}  // namespace

// The view model only supplies the id. The pointer returned is the one kept in States::items,
// because ShowState finds the selected button by comparing it with States::curBoost by address.
std::shared_ptr<ItemInfo> UIBoost::item() const {
  engine::Value value;
  if (!vm || !vm->TryGet("item", value)) return nullptr;
  const ItemInfo* info = value.AsObjectOf<ItemInfo>();
  return info ? States::items.Find(info->id) : nullptr;
}

bool UIBoost::available() const {
  const std::shared_ptr<ItemInfo> info = item();
  const BoosterRow* row = info ? FindBooster(info->id) : nullptr;
  return row && row->inGame;
}

// Without an item it stops early, so no tap is wired and no button registered; Update still runs
// and shows it as unavailable.
void UIBoost::Awake() {
  if (!vm) vm = gameObject()->GetComponent<Kestrav::ViewModel>();
  const std::shared_ptr<ItemInfo> info = item();
  if (!info) return;
  // Each copy of the repeated button is named after its booster, so it can be found.
  gameObject()->SetName(info->id);
  if (UIGame* game = UIGame::instance()) game->uiBoosts[info->id] = engine::Ref<engine::Component>(this);
  // Stored before the first Update, so a charge that is already full neither plays the fill cue
  // nor slides the bar.
  fill = info->fill();
  if (anim) anim->SetFloat("fill", fill);
  // The bar stops at the top of the well: a charge of 0.5 gives y = -100.5, and 1 or more gives
  // -18.
  if (rcFill) rcFill->SetAnchoredPosition({rcFill->anchoredPosition().x, FillBarY(std::min(fill, 1.f))});
  ShowBall(info->id);
  TintBar(info->id);
  engine::Ref<UIBoost> self(this);
  States::AddEventClick(gameObject(), std::make_shared<Kestrav::EventAction>([self] {
                          if (UIBoost* button = self.get()) button->OnBtnBoost();
                        }));
  if (!available())
    engine::Log::Error("UIBoost: \"" + info->id + "\" is no booster the game can fire; its button is unavailable");
  ShowState();
}

// Refreshes the animator alone and leaves the fill field as it was, so a charge that changed while
// the button was off still reaches ShowFill, with its cue and its slide.
void UIBoost::OnEnable() {
  if (anim)
    if (const std::shared_ptr<ItemInfo> info = item()) anim->SetFloat("fill", info->fill());
}

void UIBoost::Update() {
  const std::shared_ptr<ItemInfo> info = item();
  if (info && info->fill() != fill) ShowFill(info->fill());
  ShowState();
}

// The booster's ball inside the holder: the canvas draws pictures of its
// own, so the holder shows the template's picture at its own size, and a
// rocket in it turns with the aim like the one on the launcher.
void UIBoost::ShowBall(const std::string& boosterId) {
  engine::GameObject* holder = image3D.get();
  if (!holder) return;
  auto look = LoadBoosterBall(boosterId);
  // The template is instantiated only to read its first sprite and to see whether it carries a
  // BoosterRocket; the copy is destroyed at the end.
  engine::GameObject* model = look ? engine::Instantiate(look) : nullptr;
  if (!model) return;
  auto* image = holder->GetComponent<engine::Image>();
  if (!image) image = holder->AddComponent<engine::Image>();
  const auto sprites = model->GetComponentsInChildren<engine::SpriteRenderer>(true);
  if (!sprites.empty()) image->sprite = sprites.front()->sprite;
  image->raycastTarget = false;
  if (model->GetComponent<BoosterRocket>() && !holder->GetComponent<BoosterRocket>())
    holder->AddComponent<BoosterRocket>();
  engine::World::DestroyImmediate(model);
}

// The charge rises in the booster's own tint.
void UIBoost::TintBar(const std::string& boosterId) {
  const BoosterRow* row = FindBooster(boosterId);
  auto* bar = rcFill ? rcFill->gameObject()->GetComponent<engine::Image>() : nullptr;
  if (row && bar) bar->color = row->tint;
}

void UIBoost::ShowFill(float value) {
  // Tested before fill is overwritten, since it needs the old value: 0.9 to 1 plays the cue, 1 to
  // 1.2 does not.
  if (value >= 1 && fill < 1) PlayCue(&SoundBase::powerup_fill);
  fill = value;
  if (anim) anim->SetFloat("fill", fill);
  if (!rcFill) return;
  // A slide still running would go on writing y against the new one. The new slide starts from
  // wherever the bar stands now.
  fillTween_.Kill();
  engine::RectTransform* bar = rcFill.get();
  fillTween_ = engine::To<float>(
      bar, [bar] { return bar->anchoredPosition().y; },
      [bar](float y) { bar->SetAnchoredPosition({bar->anchoredPosition().x, y}); }, FillBarY(std::min(fill, 1.f)),
      kFillBarSeconds);
}

void UIBoost::ShowState() {
  const std::shared_ptr<ItemInfo> info = item();
  const bool usable = info && available();
  const bool isSelected = usable && States::curBoost == info;
  SetActive(unavailable, !usable);
  SetActive(full, usable && info->fill() >= 1);
  SetActive(selected, isSelected);
  if (selected && isSelected) {
    const float t = static_cast<float>(engine::CurrentTime().time);
    const float s = 1 + kSelectedPulse * std::sin(t * kSelectedPulseHz * 2 * 3.14159265f);
    selected->transform().SetLocalScale({s, s, 1});
  }
  // The count owned; a plus (a tap buys) when none is owned and the charge
  // is short of a free use; no badge when there is nothing to say.
  const bool free = usable && info->fill() >= 1;
  const int owned = usable ? info->boost() : 0;
  // With none owned, a charge of 0.4 shows the plus and a charge of 1 shows no badge; with 3 owned
  // the badge reads 3 at either charge.
  const bool buys = usable && owned == 0 && !free;
  if (count) {
    const std::string shown = owned > 0 ? std::to_string(owned) : "";
    if (count->text != shown) count->SetText(shown);
    engine::GameObject* badge = count->gameObject()->parent();
    const bool badgeShown = owned > 0 || buys;
    // When the text sits directly under the button, its parent is the button itself, which must
    // not be hidden along with the count.
    if (badge && badge != gameObject() && badge->activeSelf() != badgeShown) badge->SetActive(badgeShown);
  }
  SetActive(buy, buys);
}

void UIBoost::OnBtnBoost() {
  UIGame* game = UIGame::instance();
  const std::shared_ptr<ItemInfo> info = item();
  if (!game || !game->ballCatapult || !info) return;
  if (!available()) {
    if (!warnedUnavailable_) engine::Log::Warning("UIBoost: \"" + info->id + "\" is unavailable; the tap does nothing");
    warnedUnavailable_ = true;
    return;
  }
  std::string selection;
  // The full charge is tested first, so the tap counts as a free use even when some are owned, and
  // no purchase opens.
  if (info->fill() >= 1) {
    selection = FormatFirst(Localization::Find("item.free_name"), TitleOf(*info));
  } else if (info->boost() < 1) {
    engine::Ref<UIBoost> self(this);
    // The callback runs the whole tap again, so the item is looked up afresh and selected only if
    // its count or charge now allows it.
    PanelBuy::BuyItem(info->id, [self] {
      if (UIBoost* button = self.get()) button->OnBtnBoost();
    });
    return;
  } else {
    selection = TitleOf(*info);
  }
  // UIBoostSelection shows this name whenever curBoost is set, so the two are written together.
  States::curBoostName = selection;
  if (auto clip = RandomClickClip()) States::SetClickSound(clip);
  States::curBoost = info;
  FlyToLauncher(*game);
  if (Ball* ball = game->ballCatapult.get()) ball->SetBoost(info->id);
}

void UIBoost::FlyToLauncher(UIGame& game) {
  const std::optional<engine::Vec2> from = WorldPosition();
  if (!effectBoostMove || !from || !game.boxFirst()) return;
  engine::GameObject* spark = SpawnEffect(effectBoostMove, engine::Vec3(from->x, from->y, 0), nullptr,
                                          kMoveToLauncherSeconds + kMoveEffectStays);
  if (!spark) return;
  engine::DoMove(spark, game.boxFirst()->transform().position(), kMoveToLauncherSeconds);
}

std::optional<engine::Vec2> UIBoost::WorldPosition() const {
  const auto* rect = gameObject()->GetComponent<engine::RectTransform>();
  if (!rect) return std::nullopt;
  engine::Vec3 corners[4];
  rect->GetWorldCorners(corners);
  // Opposite corners average to the centre wherever the pivot is: (10, 20) and (110, 80) give (60,
  // 50).
  return CanvasToWorld(*gameObject(), (corners[0].xy() + corners[2].xy()) / 2);
}

// The map holds plain components, so the cast both recovers the UIBoost and turns an empty entry
// into no position.
std::optional<engine::Vec2> BoosterButtonWorldPosition(const UIGame& game, const std::string& boosterId) {
  auto it = game.uiBoosts.find(boosterId);
  const auto* button = it != game.uiBoosts.end() ? dynamic_cast<const UIBoost*>(it->second.get()) : nullptr;
  return button ? button->WorldPosition() : std::nullopt;
}

void ReflectUIBoost(engine::Registry& r) {
  r.Class<UIBoost>("UIBoost", engine::Assembly::Game)
      .Base<engine::Component>()
      .Field("vm", &UIBoost::vm)
      .Field("anim", &UIBoost::anim)
      .Field("rcFill", &UIBoost::rcFill)
      .Field("fill", &UIBoost::fill)
      .Field("image3D", &UIBoost::image3D)
      .Field("effectBoostMove", &UIBoost::effectBoostMove)
      .Field("count", &UIBoost::count)
      .Field("full", &UIBoost::full)
      .Field("selected", &UIBoost::selected)
      .Field("unavailable", &UIBoost::unavailable)
      .Field("buy", &UIBoost::buy)
      .Property("item", &UIBoost::item)
      .Method("OnBtnBoost", &UIBoost::OnBtnBoost);
}

}  // namespace hexpop
