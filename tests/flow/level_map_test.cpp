// The level map as it ships: the recycled segments over 100 001 levels, the
// points, the start sequence after a win, and bad progress values.
#include <algorithm>
#include <iterator>
#include <string>

#include "engine/core/log.h"
#include "engine/scene/world.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_effect.h"
#include "flow/level_point.h"
#include "flow/level_record.h"
#include "flow/map_geometry.h"
#include "flow/ui_map.h"
#include "flow_fixture.h"
#include "state/ui/ui_manager.h"

namespace hexpop {
namespace {

namespace mg = map_geometry;
using testing::FlowTest;

// Open has to run before Content and ShownLevels, which read map_. A second Open in one test
// points map_ at the newly loaded scene's UIMap.
class LevelMap : public FlowTest {
 protected:
  UIMap& Open() {
    OpenMap();
    loop_.AdvanceSeconds(0.5);
    map_ = engine::GameObject::FindInScenes("Canvas")->GetComponent<UIMap>();
    EXPECT_NE(map_, nullptr);
    return *map_;
  }
  engine::GameObject* Content() const { return map_->scrollMap->content->gameObject(); }
  // The levels the point copies show, lowest first.
  std::vector<int> ShownLevels() const {
    // The children stand in ring order, not level order. The sort makes front and back the lowest
    // and highest level, and set_difference needs it too.
    std::vector<int> levels;
    for (size_t k = 0; k < map_->levelPoints->gameObject()->childCount(); ++k) {
      engine::GameObject* segment = map_->levelPoints->gameObject()->child(k);
      for (size_t i = 0; i < segment->childCount(); ++i) levels.push_back(segment->child(i)->GetComponent<LevelPoint>()->level);
    }
    std::sort(levels.begin(), levels.end());
    return levels;
  }
  static std::string TextOf(const LevelPoint& point) { return point.text->text; }
  UIMap* map_ = nullptr;
};

TEST_F(LevelMap, ScrollingToTheLastLevelAndBackRecyclesTheSameObjectsAndShowsTheRightNumbers) {
  UIMap& map = Open();
  // The division is between integers: 1920 / 413 is 4, plus 2 gives six copies. With four points
  // each they show levels 2 to 25 at the bottom; level 1 has no point among them.
  EXPECT_EQ(map.pathCount, 1920 / 413 + 2);
  const int objects = map.contentObjects();
  const std::vector<int> bottom = ShownLevels();
  EXPECT_EQ(bottom.front(), 2);
  EXPECT_EQ(bottom.back(), 4 * map.pathCount + 1);
  // Up in uneven steps (a fling passes many segments a frame), then back.
  for (float position = 0; position < 1; position += 0.0137f) {
    // Four levels a segment make about 25 000 segments, so one step of 0.0137 jumps some 340 of
    // them, far more than the six copies. The object count must hold at each stop.
    map.scrollMap->SetVerticalNormalizedPosition(position);
    ASSERT_EQ(map.contentObjects(), objects);
  }
  map.scrollMap->SetVerticalNormalizedPosition(1);
  // The copies reach one segment past the last, above the map's top.
  const std::vector<int> top = ShownLevels();
  // Six copies show 24 numbers here, 99 982 to 100 005, the last four of them beyond the last
  // level.
  EXPECT_EQ(top.back(), mg::kLastMapLevel + 4);
  EXPECT_EQ(top.front(), mg::kLastMapLevel + 4 - 4 * map.pathCount + 1);
  for (size_t k = 0; k < map.levelPoints->gameObject()->childCount(); ++k)
    for (size_t i = 0; i < 4; ++i) {
      auto* point = map.levelPoints->gameObject()->child(k)->child(i)->GetComponent<LevelPoint>();
      EXPECT_EQ(TextOf(*point), std::to_string(point->level));
    }
  for (float position = 1; position > 0; position -= 0.0291f) map.scrollMap->SetVerticalNormalizedPosition(position);
  map.scrollMap->SetVerticalNormalizedPosition(0);
  EXPECT_EQ(ShownLevels(), bottom);
  EXPECT_EQ(map.contentObjects(), objects);
}

// Each copy shows the segment of its place in the ring; moving by one
// segment re-lays only the copy that left the view.
TEST_F(LevelMap, ASegmentStepMovesOnlyTheCopyThatLeftTheView) {
  struct Case {
    int k, copies;
    int64_t begin, segment;
  };
  // Copy k shows the one segment from begin to begin + copies - 1 whose remainder by copies is k.
  // For begin 13 the window is 13 to 18, so copy 2 shows 14 and copy 0 shows 18. The remainder
  // counts up from 0 for negative numbers too: -2147483643 is -6 * 357913941 + 3, hence copy 3.
  for (const Case& c : {Case{0, 6, 0, 0}, Case{5, 6, 0, 5}, Case{0, 6, 1, 6}, Case{1, 6, 1, 1}, Case{2, 6, 13, 14},
                        Case{0, 6, 13, 18}, Case{3, 6, INT32_MIN, -2147483643}})
    EXPECT_EQ(mg::SegmentOfCopy(c.k, c.copies, c.begin), c.segment) << c.k << " " << c.begin;
  UIMap& map = Open();
  std::vector<int> before = ShownLevels();
  // Puts the content at -963, one step of 413 and 10 more past -540. UpdatePaths is called
  // directly, so the result does not wait for a frame.
  map.scrollMap->content->SetAnchoredPosition({0, -540 - 413.f * 1 - 10});
  map.UpdatePaths();
  std::vector<int> after = ShownLevels();
  std::vector<int> moved;
  std::set_difference(after.begin(), after.end(), before.begin(), before.end(), std::back_inserter(moved));
  // The view goes from levels 2 to 25 to levels 6 to 29. The copy that held 2 to 5 now holds 26 to
  // 29, and the other five add nothing to the difference.
  EXPECT_EQ(moved, (std::vector<int>{4 * map.pathCount + 2, 4 * map.pathCount + 3, 4 * map.pathCount + 4,
                                     4 * map.pathCount + 5}));
}

TEST_F(LevelMap, APointShowsItsNumberLookStarsAndWhetherItIsLocked) {
  States::lastLevel = 100;
  engine::Store().SetInt(LevelRecord::StarsKey(41), 2);
  UIMap& map = Open();
  LevelPoint* point = map.levelPoints->gameObject()->child(0)->child(0)->GetComponent<LevelPoint>();
  struct Case {
    int level, look, stars;
    bool locked;
  };
  for (const Case& c : {Case{40, 0, 0, false}, Case{41, 1, 2, false}, Case{80, 1, 0, false}, Case{101, 2, 0, true},
                        Case{161, 0, 0, true}}) {
    // One point serves all rows, so SetLevel also has to undo the row before: level 80 must hide
    // the stars that level 41 showed.
    point->SetLevel(c.level);
    EXPECT_EQ(TextOf(*point), std::to_string(c.level));
    EXPECT_EQ(point->point->sprite, point->points[c.look]) << c.level;
    EXPECT_EQ(point->uiEffect->enabled(), c.locked) << c.level;
    EXPECT_EQ(point->star->gameObject()->activeSelf(), c.stars > 0) << c.level;
    if (c.stars) {
      EXPECT_EQ(point->star->sprite, point->stars[c.stars - 1]);
    }
  }
}

TEST_F(LevelMap, OnlyAnOpenedPointOnTheMapItselfOpensThePlayPanel) {
  States::lastLevel = 3;
  UIMap& map = Open();
  // Holds for levels 2 to 5 only, which are children 0 to 3 of the first copy while the map stands
  // at its bottom. Level 4 is child 2.
  auto pointOf = [&](int level) {
    return map.levelPoints->gameObject()->child(0)->child(level - 2)->GetComponent<LevelPoint>();
  };
  pointOf(4)->OnClick();  // locked
  loop_.AdvanceSeconds(1);
  EXPECT_FALSE(IsShown("PanelPlay"));
  testing::EnterPhase(GameState::Ready);  // a panel has started a level
  // Level 2 is open, yet its click must do nothing while the phase is not Map.
  pointOf(2)->OnClick();
  loop_.AdvanceSeconds(1);
  EXPECT_FALSE(IsShown("PanelPlay"));
  testing::EnterPhase(GameState::Map);
  pointOf(3)->OnClick();
  loop_.AdvanceSeconds(1);
  EXPECT_TRUE(IsShown("PanelPlay"));
  EXPECT_EQ(States::openLevel, 3);
}

// The map start after a win: only a win of the highest opened level moves
// the marker on and reports the progress; from the rating level on (12) it
// offers the rating once, and the map start waits for it.
TEST_F(LevelMap, AWinOfTheHighestOpenedLevelOpensTheNextOneAndReportsProgress) {
  struct Case {
    int last, won, lastAfter;
    std::vector<std::string> events;
    bool rating = false;
  };
  // The row that opens level 12 lists no game_complete event, so whether one is logged there goes
  // unchecked. Winning level 2 again with 9 opened, or the last level of the map, leaves the
  // marker where it is.
  const Case cases[] = {
      {4, 4, 5, {"] OnLevelChange {level:5,", "] game_complete_5 {"}},
      {9, 9, 10, {"] OnLevelChange {level:10,", "] game_complete_10 {"}},
      {6, 6, 7, {"] OnLevelChange {level:7,", "] game_complete_7 {"}},
      {11, 11, 12, {"] OnLevelChange {level:12,"}, true},
      {9, 2, 9, {}},
      {mg::kLastMapLevel, mg::kLastMapLevel, mg::kLastMapLevel, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.last) + " won " + std::to_string(c.won));
    testing::ResetGame();
    States::lastLevel = c.last;
    Utils::SetWonLevel(c.won);
    engine::LogCapture log;
    Open();
    loop_.AdvanceSeconds(2.5);
    EXPECT_EQ(States::lastLevel, c.lastAfter);
    EXPECT_EQ(IsShown("PanelRating"), c.rating);
    if (c.rating) {
      // The won level stays set while the rating panel is up and is cleared only after the panel
      // has closed and the sequence has gone on.
      EXPECT_EQ(Utils::wonLevel(), c.won);
      UIManager::CloseUI("PanelRating", "Panels");
      loop_.AdvanceSeconds(0.5);
      EXPECT_FALSE(Utils::showRating());
    }
    EXPECT_EQ(Utils::wonLevel(), 0);
    for (const std::string& e : c.events) EXPECT_TRUE(log.Contains(e)) << e;
    EXPECT_EQ(log.Contains("] OnLevelChange {"), !c.events.empty());
    if (c.lastAfter != c.last) {
      // Finds the point the way the ring places it. Level 10 is the first of segment 2 (levels 10
      // to 13), so with six copies it is child 0 of copy 2.
      const int index = mg::IndexInSegment(c.lastAfter);
      auto* point = map_->levelPoints->gameObject()->child(size_t(mg::SegmentOf(c.lastAfter)) % size_t(map_->pathCount))
                        ->child(size_t(index))
                        ->GetComponent<LevelPoint>();
      EXPECT_FALSE(point->uiEffect->enabled()) << "the opened point lights up";
      EXPECT_EQ(map_->lastLevelTag->transform().position().xy(), point->transform().position().xy());
      EXPECT_TRUE(map_->levelup->activeSelf());
    }
  }
}

TEST_F(LevelMap, AfterNextThePlayPanelOfTheFollowingLevelOpensByItself) {
  States::lastLevel = 4;
  States::openLevel = 4;
  Utils::SetWonLevel(4);
  Utils::playNextLevel = true;
  // The half second inside Open counts too: 2 seconds after the start the panel is still closed,
  // and at 3.5 seconds it is open for level 5.
  Open();
  loop_.AdvanceSeconds(1.5);  // the marker is still on its way
  EXPECT_FALSE(IsShown("PanelPlay"));
  loop_.AdvanceSeconds(1.5);
  EXPECT_TRUE(IsShown("PanelPlay"));
  EXPECT_EQ(States::openLevel, 5);
  EXPECT_FALSE(Utils::playNextLevel);
}

TEST_F(LevelMap, AHighestLevelBeyondTheMapIsBroughtBackAndScrolledTo) {
  States::lastLevel = 250000;
  engine::LogCapture log;
  UIMap& map = Open();
  EXPECT_TRUE(log.Contains("UIMap: the highest opened level 250000 is not on the map (1 to 100001); it becomes 100001"));
  EXPECT_EQ(States::lastLevel, mg::kLastMapLevel);
  EXPECT_GT(map.scrollMap->verticalNormalizedPosition(), 0.999f);
  const std::vector<int> shown = ShownLevels();
  EXPECT_NE(std::find(shown.begin(), shown.end(), mg::kLastMapLevel), shown.end());
}

}  // namespace
}  // namespace hexpop
