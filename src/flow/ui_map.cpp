/*
 * Runs the map screen: it scrolls to the level to open, keeps a few segment copies under the view
 * and plays the opening of a new level after a win. StartSequence drives it once; after that the
 * scroll listener calls UpdatePaths, and a change of screen size rebuilds the layout. InitPaths
 * must come before UpdatePaths, which needs its copy count, and PlaceMarkers follows because it
 * reads a laid-out point. States and Utils carry the level numbers and the won and next flags
 * between scenes.
 */
#include "flow/ui_map.h"

#include <algorithm>
#include <string>

#include "engine/core/log.h"
#include "engine/platform/screen.h"
#include "engine/scene/template.h"
#include "engine/tasks/bind_to.h"
#include "engine/tasks/delay.h"
#include "engine/time/time.h"
#include "engine/tween/transform_tweens.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/ui_effect.h"
#include "flow/level_point.h"
#include "flow/map_geometry.h"
#include "monetization/panel_shop.h"
#include "shell/panel_buy.h"
#include "services/services.h"
#include "session/game_session.h"
#include "shell/firebase_manager.h"
#include "shell/game_events.h"
#include "shell/utils.h"
#include "state/states.h"
#include "state/ui/ui_manager.h"

namespace hexpop {

namespace mg = map_geometry;

namespace {

// The map shows levels 1 to kLastMapLevel; a number outside is brought back
// with a logged line, so the map still scrolls to it.
void ClampToMap(int32_t& level, const char* name) {
  const int32_t clamped = std::clamp<int32_t>(level, 1, mg::kLastMapLevel);
  if (clamped == level) return;
  engine::Log::Error(std::string("UIMap: ") + name + " " + std::to_string(level) + " is not on the map (1 to " +
                     std::to_string(mg::kLastMapLevel) + "); it becomes " + std::to_string(clamped));
  level = clamped;
}

// Gives null for a missing container, copy or index, so callers need only one check.
engine::GameObject* Point(engine::RectTransform* container, size_t copy, size_t index) {
  if (!container || container->gameObject()->childCount() <= copy) return nullptr;
  engine::GameObject* segment = container->gameObject()->child(copy);
  return segment->childCount() > index ? segment->child(index) : nullptr;
}

// Copies of the container's first child until it has `count`, copy i at
// height i × 413 and named after the first with its number ("Segment2").
void FillWithCopies(engine::RectTransform* container, int count) {
  if (!container || container->gameObject()->childCount() == 0) return;
  engine::GameObject* parent = container->gameObject();
  const std::string name = parent->child(0)->name();
  // The new child is already counted when its name is built, so the first clone gets number 1.
  while (static_cast<int>(parent->childCount()) < count)
    engine::Instantiate(parent->child(0), parent)->SetName(name + std::to_string(parent->childCount() - 1));
  // Copies that already existed are put back too, since scrolling may have moved them to other
  // segments.
  for (int i = 0; i < count; ++i)
    if (auto* rect = parent->child(i)->GetComponent<engine::RectTransform>())
      rect->SetAnchoredPosition({0, float(i * mg::kSegmentHeight)});
}

}  // namespace

void UIMap::Awake() {
  Utils::InitSoundAndMusic();
  screenWidth_ = engine::Screen::width();
  screenHeight_ = engine::Screen::height();
}

void UIMap::LateUpdate() {
  // The new size can need a different number of copies, so everything is laid out again. This also
  // scrolls back to the level to open.
  if (engine::Screen::width() == screenWidth_ && engine::Screen::height() == screenHeight_) return;
  screenWidth_ = engine::Screen::width();
  screenHeight_ = engine::Screen::height();
  InitPaths();
  UpdatePaths();
  PlaceMarkers();
}

void UIMap::Start() { StartSequence(); }

void UIMap::OnDestroy() {
  // The scroll rect may outlive this component, so the listener is taken off it.
  if (scrollMap && scrollListener_) scrollMap->onValueChanged.RemoveListener(scrollListener_);
}

engine::Task<> UIMap::StartSequence() {
  co_await engine::BindTo(this);
  GameSession::Current().phase().Change(GameState::Map, "the map opens");
  ClampToMap(States::lastLevel, "the highest opened level");
  // No level chosen yet means the highest opened one, which was clamped just above.
  if (States::openLevel <= 0) States::openLevel = States::lastLevel;
  ClampToMap(States::openLevel, "the level to open");

  // The height must be set before InitPaths scrolls, because the normalized position is worked out
  // from kContentHeight.
  if (engine::RectTransform* content = scrollMap ? scrollMap->content.get() : nullptr)
    content->SetSizeWithCurrentAnchors(1, mg::kContentHeight);
  if (levelup) levelup->SetActive(false);
  if (engine::GameObject* first = scrollMap && scrollMap->content ? scrollMap->content->gameObject()->Find("Level1")
                                                                   : nullptr)
    if (auto* point = first->GetComponent<LevelPoint>()) point->SetLevel(1);

  if (scrollMap) {
    engine::Ref<UIMap> self(this);
    // The listener holds a reference and checks it on each call, so it does nothing once the map
    // is gone.
    scrollListener_ = scrollMap->onValueChanged.AddListener([self](const engine::Value&) {
      if (UIMap* map = self.get()) map->UpdatePaths();
    });
  }
  InitPaths();
  UpdatePaths();
  PlaceMarkers();

  // The last level of the map has no next one to open.
  if (Utils::wonLevel() == States::lastLevel && States::lastLevel < mg::kLastMapLevel) {
    // UpdatePaths has already looked for the point of lastLevel + 1, so the number may rise only
    // now. After winning level 6 as the highest, nextLevelPoint is level 7's and lastLevel becomes
    // 7. Winning an older level again does not get here.
    States::lastLevel += 1;
    co_await LevelUp();
    GameEvents::LevelReached(States::lastLevel);
    co_await OfferRating();
  }
  // Cleared whether or not a level was opened, so the same win is not counted at the next visit.
  Utils::SetWonLevel(0);

  if (Utils::playNextLevel) {
    Utils::playNextLevel = false;
    // After a win on level 6 that opened 7, openLevel goes from 6 to 7. At the end of the map
    // nothing higher is open, and no panel appears.
    if (States::openLevel < States::lastLevel) {
      States::openLevel += 1;
      co_await engine::Delay(0.6);
      UIManager::OpenUI("PanelPlay", std::string(UIManager::kPanels));
    }
  }
}

void UIMap::InitPaths() {
  if (!scrollMap) return;
  // The view's height is its laid-out one, also before the first frame is drawn.
  if (auto* canvas = scrollMap->gameObject()->GetComponentInParent<engine::Canvas>()) canvas->Layout();
  engine::RectTransform* view = scrollMap->gameObject()->GetComponent<engine::RectTransform>();
  const float height = view ? view->rect().height : 0.f;
  scrollMap->SetVerticalNormalizedPosition(mg::ScrollToLevel(States::openLevel, height));
  // Whole segments that fit, one for the remainder and one for a view that starts inside a
  // segment: a height of 1920 gives 4 + 2 = 6.
  pathCount = static_cast<int>(height) / mg::kSegmentHeight + 2;
  FillWithCopies(levelPaths.get(), pathCount);
  FillWithCopies(levelPoints.get(), pathCount);
  // No real first segment has this value, so the next UpdatePaths lays out every copy again, even
  // if the scroll position is unchanged.
  lastPathBegin = INT_MIN;
}

void UIMap::UpdatePaths() {
  // The count check also keeps SegmentOfCopy from dividing by zero before InitPaths has run.
  if (!scrollMap || !scrollMap->content || pathCount <= 0) return;
  // With the content at y = -3500 this is (3500 - 540) / 413 = 7.17, so segment 7.
  const int begin = mg::FirstSegmentInView(scrollMap->content->anchoredPosition().y);
  if (begin == lastPathBegin) return;
  // The path pieces are identical, so the whole container jumps by segments: for segment 7 to 7 ×
  // 413 + 540 = 3431.
  if (levelPaths) levelPaths->SetAnchoredPosition({0, float(int64_t(begin) * mg::kSegmentHeight + mg::kPathsOffset)});
  if (levelPoints) {
    engine::GameObject* container = levelPoints->gameObject();
    for (int k = 0; k < std::min<int>(pathCount, int(container->childCount())); ++k) {
      const int64_t segment = mg::SegmentOfCopy(k, pathCount, begin);
      // Points carry level numbers, so only copies whose segment changed are redone. With 6
      // copies, going from first segment 7 to 8 moves just copy 1, from segment 7 to 13.
      if (segment != mg::SegmentOfCopy(k, pathCount, lastPathBegin)) LayOutSegment(*container->child(k), segment);
    }
  }
  lastPathBegin = begin;
}

void UIMap::LayOutSegment(engine::GameObject& copy, int64_t segment) {
  if (auto* rect = copy.GetComponent<engine::RectTransform>())
    rect->SetAnchoredPosition({0, float(segment * mg::kSegmentHeight)});
  for (size_t i = 0; i < copy.childCount(); ++i) {
    LevelPoint* point = copy.child(i)->GetComponent<LevelPoint>();
    if (!point) continue;
    const int64_t level = mg::FirstLevelOf(segment) + int64_t(i);
    point->SetLevel(static_cast<int>(level));
    // Remembers the point that LevelUp will travel to. It is found only when its segment is laid
    // out, so it can stay null while the map shows another stretch.
    if (level == int64_t(States::lastLevel) + 1) nextLevelPoint = copy.child(i)->GetComponent<engine::RectTransform>();
  }
}

// Both markers on the highest opened level.
void UIMap::PlaceMarkers() {
  if (!lastLevelTag) return;
  const int last = States::lastLevel;
  // Level 1 belongs to no segment, and its index would come out as -1. Its point has another
  // parent, so world positions are used.
  if (last == 1) {
    engine::GameObject* first = scrollMap && scrollMap->content ? scrollMap->content->gameObject()->Find("Level1")
                                                                 : nullptr;
    if (first) lastLevelTag->transform().SetPosition(first->transform().position());
    if (first && lastLevelBottom) lastLevelBottom->transform().SetPosition(first->transform().position());
    return;
  }
  // Every copy has the same four places, so copy 0 will do whatever segment it shows now. This
  // works even when the level's own segment is out of view.
  engine::GameObject* point = Point(levelPoints.get(), 0, size_t(mg::IndexInSegment(last)));
  auto* rect = point ? point->GetComponent<engine::RectTransform>() : nullptr;
  if (!rect) return;
  const engine::Vec2 at = rect->anchoredPosition();
  // For level 7 the index is 1 and the segment 1, so y is the point's own y plus 413 + 540 = 953.
  const engine::Vec2 placed{at.x, at.y + float(int64_t(mg::SegmentOf(last)) * mg::kSegmentHeight + mg::kPathsOffset)};
  lastLevelTag->SetAnchoredPosition(placed);
  if (lastLevelBottom) lastLevelBottom->SetAnchoredPosition(placed);
}

// The marker travels to the point just opened, which lights up and bounces.
engine::Task<> UIMap::LevelUp() {
  co_await engine::BindTo(this);
  // A local copy, because laying out segments during the waits can change the field.
  engine::Ref<engine::RectTransform> next = nextLevelPoint;
  if (!next || !lastLevelTag) co_return;
  const engine::Vec3 target = next->transform().position();
  if (lastLevelBottom) {
    // The bottom marker is hidden while it jumps to the target and shown again when the tag
    // arrives.
    lastLevelBottom->gameObject()->SetActive(false);
    lastLevelBottom->transform().SetPosition(target);
  }
  co_await engine::Delay(0.5);
  co_await engine::DoMove(lastLevelTag->gameObject(), target, 0.8f);
  if (lastLevelBottom) lastLevelBottom->gameObject()->SetActive(true);
  if (levelup) levelup->SetActive(true);
  co_await engine::Delay(0.1);
  // Checked again, since the point may have been destroyed during the waits.
  if (next) {
    if (auto* effect = next->gameObject()->GetComponent<engine::UIEffect>()) effect->SetEnabled(false);
    Utils::BounceScale(next->gameObject(), 0.3f);
  }
  if (Utils::vibrate) services::Services::haptics().Play(services::HapticPattern::Vibrate);
  co_await engine::Delay(0.3);
}

engine::Task<> UIMap::OfferRating() {
  if (Utils::PackageChannel() != "PUBLISH_GOOGLEPLAY" || FirebaseManager::cfg.rating_level > States::lastLevel ||
      !Utils::showRating())
    co_return;
  // Cleared before the panel opens, so the rating is offered only once. The caller awaits this
  // task, so the play panel comes after it.
  Utils::SetShowRating(false);
  co_await UIManager::ModelUI("PanelRating");
}

int UIMap::contentObjects() const {
  if (!scrollMap || !scrollMap->content) return 0;
  int count = 0;
  // The lambda takes itself as a parameter to recurse. The content object is included in the
  // count.
  auto countBelow = [&count](auto& self, const engine::GameObject& object) -> void {
    ++count;
    for (size_t i = 0; i < object.childCount(); ++i) self(self, *object.child(i));
  };
  countBelow(countBelow, *scrollMap->content->gameObject());
  return count;
}

void UIMap::OnBtnCoin() { PanelBuy::BuyItemAd("coins5", nullptr); }

void UIMap::OnBtnShop() { PanelShop::Open(); }

void UIMap::OnBtnSettings() { UIManager::OpenUI("PanelSettings", std::string(UIManager::kPanels)); }

void UIMap::OnApplicationPause(bool paused) {
  // Leaving stamps the time in Utils; coming back hands over to Utils::Splash.
  if (paused)
    Utils::gamePauseTime = engine::CurrentTime().realtimeSinceStartup;
  else
    Utils::Splash();
}

void ReflectUIMap(engine::Registry& r) {
  r.Class<UIMap>("UIMap", engine::Assembly::Game)
      .Base<engine::Component>()
      .Field("scrollMap", &UIMap::scrollMap)
      .Field("levelPaths", &UIMap::levelPaths)
      .Field("levelPoints", &UIMap::levelPoints)
      .Field("lastLevelTag", &UIMap::lastLevelTag)
      .Field("lastLevelBottom", &UIMap::lastLevelBottom)
      .Field("levelup", &UIMap::levelup)
      .Field("nextLevelPoint", &UIMap::nextLevelPoint)
      .Field("lastPathBegin", &UIMap::lastPathBegin)
      .Field("pathCount", &UIMap::pathCount)
      .Property("contentObjects", &UIMap::contentObjects)
      .Method("InitPaths", &UIMap::InitPaths)
      .Method("UpdatePaths", &UIMap::UpdatePaths)
      .Method("OnBtnCoin", &UIMap::OnBtnCoin)
      .Method("OnBtnShop", &UIMap::OnBtnShop)
      .Method("OnBtnSettings", &UIMap::OnBtnSettings);
}

}  // namespace hexpop
