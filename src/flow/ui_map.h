#pragma once
// UIMap: the controller of the "map" scene. The levels are numbered points
// along a path that scrolls up through 100 001 levels; a few path and point
// segments are recycled as it scrolls (flow/map_geometry.h). The map start
// moves the marker on after a win of the highest opened level (with the
// level-up effect, the progress events and the rating offer), and after a
// win's "next" opens the play panel of the following level by itself.
#include <climits>

#include "engine/core/reflection.h"
#include "engine/scene/component.h"
#include "engine/scene/game_object.h"
#include "engine/tasks/task.h"

namespace engine {
class RectTransform;
class ScrollRect;
}  // namespace engine

namespace hexpop {

class LevelPoint;

class UIMap : public engine::Component {
 public:
  ENGINE_REFLECTED(UIMap)

  engine::Ref<engine::ScrollRect> scrollMap;
  engine::Ref<engine::RectTransform> levelPaths;
  engine::Ref<engine::RectTransform> levelPoints;
  engine::Ref<engine::RectTransform> lastLevelTag;
  engine::Ref<engine::RectTransform> lastLevelBottom;
  engine::Ref<engine::GameObject> levelup;
  engine::Ref<engine::RectTransform> nextLevelPoint;
  int lastPathBegin = INT_MIN;
  int pathCount = -1;

  // The scroll position that puts the current level mid-view, and the copies of the segments.
  void InitPaths();
  // Moves the segment copies to the segments in view; called on every scroll change.
  void UpdatePaths();
  // Objects under the scroll content: the same however far the map scrolls.
  int contentObjects() const;
  // The coin counter's "+": 25 free coins for a rewarded video.
  void OnBtnCoin();
  void OnBtnShop();
  void OnBtnSettings();

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;
  // A turned or resized screen: the copies and the markers again.
  void LateUpdate() override;
  void OnApplicationPause(bool paused) override;

 private:
  engine::Task<> StartSequence();
  void PlaceMarkers();
  engine::Task<> LevelUp();
  engine::Task<> OfferRating();
  void LayOutSegment(engine::GameObject& copy, int64_t segment);

  int scrollListener_ = 0;
  int screenWidth_ = 0, screenHeight_ = 0;
};

void ReflectUIMap(engine::Registry& r);

}  // namespace hexpop
