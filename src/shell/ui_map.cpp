/*
 * Builds the map's grid of level buttons and turns a choice into a scene change. Awake sets the
 * phase to Map, then Start fills the grid and either continues to the next level or considers the
 * rating offer. A tap and the automatic continuation both go through OnBtnLevel, which accepts a
 * level only in the Map phase and outside a fade. States::lastLevel decides which levels are open,
 * and States::openLevel carries the chosen one.
 */
#include "shell/ui_map.h"

#include <algorithm>
#include <cstdio>

#include "binding/event_action.h"
#include "engine/scene/template.h"
#include "engine/store/key_value_store.h"
#include "engine/tasks/tasks.h"
#include "engine/time/time.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/text.h"
#include "monetization/panel_shop.h"
#include "shell/panel_buy.h"
#include "session/game_session.h"
#include "shell/firebase_manager.h"
#include "shell/utils.h"
#include "state/states.h"
#include "state/ui/button_skin.h"
#include "state/ui/ui_manager.h"

namespace hexpop {

namespace {

// The image changes at once, while ButtonSkin keeps both sprites. A button may lack either
// component.
void Skin(engine::GameObject* button, std::string_view normal, std::string_view pressed) {
  if (auto* image = button->GetComponent<engine::Image>()) image->sprite = Utils::LoadSprite(normal);
  if (auto* skin = button->GetComponent<ButtonSkin>()) {
    skin->normal = Utils::LoadSprite(normal);
    skin->pressed = Utils::LoadSprite(pressed);
  }
}

}  // namespace

// Starts 28 levels before the player's, limits that near levelMax, then steps back to the start of
// a row. With last 50 and a high levelMax, 50 - 28 gives 22, and 22 - 21 % 4 gives 21, so the grid
// begins at level 21.
int UIMap::FirstShownLevel(int last) {
  int first = std::max(1, last - (kShownLevels - 12));
  first = std::min(first, std::max(1, Utils::levelMax - kShownLevels + 1));
  return first - (first - 1) % kColumns;
}

// The number is padded to at least three digits, so level 7 reads "Level.007.StarsCount". A
// missing entry counts as 0 and a stored 9 as 3.
int UIMap::StarsOf(int level) {
  char key[40];
  std::snprintf(key, sizeof key, "Level.%03d.StarsCount", level);
  return std::clamp(engine::Store().GetInt(key, 0), 0, 3);
}

void UIMap::Awake() {
  GameSession::Current().phase().Change(GameState::Map, "the map opens");
  Utils::InitSoundAndMusic();
}

void UIMap::Start() {
  BuildGrid();
  if (Utils::playNextLevel) {
    // Cleared before use, so the next visit to the map does not start a level by itself. The
    // return also skips the rating offer.
    Utils::playNextLevel = false;
    PlayNextLevel();
    return;
  }
  OfferRating();
}

// OnBtnLevel ignores calls during a fade, so without this wait the request would be lost.
engine::Task<> UIMap::PlayNextLevel() {
  co_await engine::BindTo(this);
  while (Utils::isFading) co_await engine::NextFrame();
  OnBtnLevel(States::openLevel);
}

void UIMap::BuildGrid() {
  if (!scroll || !scroll->content || !levelButton) return;
  engine::RectTransform* content = scroll->content.get();
  const int first = FirstShownLevel(States::lastLevel);
  const int count = std::min(kShownLevels, Utils::levelMax - first + 1);
  // Rounds up so that a part-filled row counts: 38 levels give 41 / 4 = 10 rows.
  const int rows = (count + kColumns - 1) / kColumns;
  // Ten rows give 10 * 240 + 40 = 2440, which leaves 20 above the first row and 20 below the last.
  content->SetSizeWithCurrentAnchors(1, rows * kCell + 40);
  for (int i = 0; i < count; ++i) {
    const int level = first + i;
    engine::GameObject* button = engine::Instantiate(levelButton, content->gameObject());
    if (!button) return;
    button->SetName("Level" + std::to_string(level));
    auto* rt = button->GetComponent<engine::RectTransform>();
    // The four columns sit at x -360, -120, 120 and 360, centred on 0. Row 0 has y -140, and each
    // further row is 240 lower.
    rt->SetAnchoredPosition({(i % kColumns - (kColumns - 1) / 2.f) * kCell, -20 - kCell / 2 - (i / kColumns) * kCell});
    const bool open = level <= States::lastLevel;
    if (auto* label = button->Find("Number")) {
      label->GetComponent<engine::Text>()->SetText(std::to_string(level));
      label->SetActive(open);
    }
    if (auto* lock = button->Find("Lock")) lock->SetActive(!open);
    const int stars = StarsOf(level);
    for (int s = 1; s <= 3; ++s)
      if (auto* star = button->Find("Stars/Star" + std::to_string(s)))
        star->GetComponent<engine::Image>()->sprite = Utils::LoadSprite(s <= stars ? "UI/icon_star" : "UI/icon_star_empty");
    if (auto* starRow = button->Find("Stars")) starRow->SetActive(open);
    if (!open) {
      Skin(button, "UI/button_disabled", "UI/button_disabled");
      // Skips the click handler below, so a locked button gets none here.
      continue;
    }
    // The level to play next stands out.
    if (level == States::lastLevel) Skin(button, "UI/button_green", "UI/button_green_pressed");
    // The handler belongs to the button and checks this reference before calling into the map.
    engine::Ref<UIMap> self = this;
    States::AddEventClick(button, std::make_shared<Kestrav::EventAction>([self, level] {
      if (self) self->OnBtnLevel(level);
    }));
  }
  // The current level's row near the middle of the view.
  const int currentRow = (std::clamp(States::lastLevel, first, first + count - 1) - first) / kColumns;
  // Row 0 maps to 1, the top, and the last row to 0. Row 7 of 10 gives 1 - 7/9, about 0.22; a
  // single row is handled apart because it would divide by zero.
  scroll->SetVerticalNormalizedPosition(rows <= 1 ? 1 : 1 - float(currentRow) / float(rows - 1));
}

void UIMap::OfferRating() {
  if (Utils::PackageChannel() != "PUBLISH_GOOGLEPLAY" || FirebaseManager::cfg.rating_level > States::lastLevel ||
      !Utils::showRating())
    return;
  // Cleared before the panel opens, so the offer is spent whatever the player does with it.
  Utils::SetShowRating(false);
  UIManager::ModelUI("PanelRating");
}

void UIMap::OnBtnLevel(int level) {
  if (Utils::gameStatus() != GameState::Map || Utils::isFading) return;
  States::openLevel = level;
  // Leaving the Map phase here makes a second tap fail the check above, even before the fade has
  // begun.
  GameSession::Current().phase().Change(GameState::Ready, "a level button of the map");
  Utils::LoadSceneAndFadeOut(std::string(Utils::kGameScene));
}

void UIMap::OnBtnCoin() { PanelBuy::BuyItemAd("coins5", nullptr); }

void UIMap::OnBtnShop() { PanelShop::Open(); }

void UIMap::OnBtnSettings() { UIManager::OpenUI("PanelSettings", std::string(UIManager::kPanels)); }

void UIMap::OnApplicationPause(bool paused) {
  if (paused)
    Utils::gamePauseTime = engine::CurrentTime().realtimeSinceStartup;
  else
    Utils::Splash();
}

void ReflectUIMap(engine::Registry& r) {
  r.Class<UIMap>("UIMap", engine::Assembly::Game)
      .Base<engine::Component>()
      .Field("levelButton", &UIMap::levelButton)
      .Field("scroll", &UIMap::scroll)
      .Method("OnBtnLevel", &UIMap::OnBtnLevel, {"level"})
      .Method("OnBtnSettings", &UIMap::OnBtnSettings)
      .Method("OnBtnCoin", &UIMap::OnBtnCoin)
      .Method("OnBtnShop", &UIMap::OnBtnShop);
}

}  // namespace hexpop
