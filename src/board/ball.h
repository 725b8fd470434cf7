#pragma once
// Ball: one ball, hanging in the field or waiting in the launcher. A
// component on its own scene object, made from the controller's ball
// template. Its kind, half colour and overlay states are drawn by child
// layers instantiated from the appearance catalogue (LevelEditorBase)
// whenever they change; its box collider is on only while it sits in a cell,
// so the aim ray never finds a ball in the launcher or in flight.
//
// A ball joins and leaves the board only through UIGame::SetBall, which calls
// Fixed and Unfixed; row and col are -1 while it is in no cell.
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "levelformat/ball_color.h"
#include "levelformat/ball_state.h"
#include "board/board.h"
#include "engine/core/object.h"
#include "engine/core/math.h"
#include "engine/core/reflection.h"
#include "engine/scene/component.h"
#include "engine/physics/box_collider_2d.h"
#include "engine/scene/game_object.h"
#include "engine/tasks/task.h"

namespace hexpop {

class BallGroup;
class UIGame;

class Ball : public engine::Component {
 public:
  ENGINE_REFLECTED(Ball)

  // Cell geometry in world units (the board's, board/board.h).
  static constexpr float cellWidth = Board::cellWidth;
  static constexpr float cellHalfWidth = Board::cellHalfWidth;
  static constexpr float cellHeight = Board::cellHeight;
  static constexpr float cellHalfHeight = Board::cellHalfHeight;
  static constexpr float cellStartX = Board::cellStartX;
  static constexpr int kStateCount = static_cast<int>(BallState::MAX);

  bool destroyed = false;
  bool falling = false;
  bool animStarted = false;
  engine::Ref<engine::BoxCollider2D> boxCollider;
  engine::Ref<engine::GameObject> halfColorLayer;
  engine::Ref<engine::GameObject> boostLayer;
  BallColor _baseColor = BallColor::EMPTY;
  BallColor _halfColor = BallColor::EMPTY;
  BallStateMask _stateMask = BallStateMask::None;
  int effectiveRadius = 1;
  int stateNum = 0;
  BallColor stateNext = BallColor::EMPTY;

  int row() const { return row_; }
  void SetRow(int row) { row_ = row; }
  int col() const { return col_; }
  void SetCol(int col) { col_ = col; }
  engine::GameObject* baseLayer() const { return baseLayer_.get(); }
  void SetBaseLayer(engine::GameObject* layer) { baseLayer_ = layer; }
  // Overlay child per BallState index; an entry is empty while its state is off.
  std::array<engine::Ref<engine::GameObject>, kStateCount>& statesLayer() { return statesLayer_; }

  // The kind. Setting another kind replaces the base layer (none for EMPTY,
  // MAX or a kind the catalogue has no template for).
  BallColor baseColor() const { return _baseColor; }
  void SetBaseColor(BallColor color);
  // The second colour drawn as a half; EMPTY for none.
  BallColor halfColor() const { return _halfColor; }
  void SetHalfColor(BallColor color);
  // The overlay states. Setting a mask adds the layers of the states turned
  // on and removes those of the states turned off; every bit is kept, also
  // those the catalogue has no template for.
  BallStateMask stateMask() const { return _stateMask; }
  void SetStateMask(BallStateMask mask);
  bool HasState(BallState state) const;
  // With States::colourBlind on, each ordinary colour of the ball (base and
  // half) shows its shape mark ("Sprites/Board/mark_0N"); with it off, none
  // does. Every change of colour keeps it; called again when the switch changes.
  void UpdateColourMarks();

  // The game whose board the ball belongs to: set when UIGame makes it or
  // puts it into a cell, kept when it leaves the board (it still falls, pops
  // and scores there). Null for a ball no game has taken.
  UIGame* game() const;
  void SetGame(UIGame* game);

  // Puts the ball into a cell of its game's board container and shapes its collider.
  void Fixed(int row, int col);
  // Takes the ball out of any cell: it keeps its world place at the scene root.
  void Unfixed();

  // The board balls around the ball's own cell, on its game's board.
  std::vector<Ball*> GetNearest(int radius) const;

  // ---- Rules: landing, group search, hits and special kinds (src/rules/) ----
  // The selector of a group search sees the current path: element 0 is the
  // start ball, the last element the ball under test.
  using PathSelector = std::function<bool(const std::vector<Ball*>& path)>;

  // Resolves the ball just placed in its cell: booster blast, radar and
  // black-hole capture, neighbour reactions, then the burst of its colour
  // group or the miss rules (ball_stop.cpp).
  engine::Task<void> StopBall();
  // Depth-first group search from this ball; the accepted balls in the order
  // they were accepted (ball_group_search.cpp).
  std::vector<Ball*> BFS(const PathSelector& selector);
  // One step of the search: accepts this ball into `all` when the selector
  // takes the path extended by it, then goes on to its neighbours.
  void SelectNearest(BallGroup& all, std::vector<Ball*>& depths, const PathSelector& selector);
  // Whether `target` matches this ball's kind: an ordinary colour equal to
  // this kind in its base or half colour, without RADAR, shields or a closed mouth.
  bool SameColor(const Ball& target) const;

  // Peels one overlay level, or destroys the ball (ball_hit.cpp).
  void Hit();
  // Takes the ball off the board and out of the scene with its hit effect; once.
  void destroy();
  void ExplEffect();
  void PlayHit();
  void PlayHitBomb();
  void PlayHitRainbow();
  // The tint of the ball's effects and score popups.
  engine::Color GetColor() const;

  // Falls off the board and is destroyed at the bottom of the view; the
  // fall's duration in seconds, 0 when it already falls (ball_motion.cpp).
  float StartFall();
  // An unsupported FLY ball moves to the first empty cell; the flight's
  // duration, 0 (staying put) when the board has no empty cell.
  float FlyToEmpty();
  // Swallowed: shrinks into `position` and is destroyed.
  void FallInBlackHole(engine::Vec3 position);
  // After a miss, one plain visible neighbour of a water ball takes water
  // (special_water.cpp).
  void CheckWaterShell();

  // ---- Queue counters and score popups (src/rules/queue_ball.cpp, ui_game_score.cpp) ----
  // A NUM ball counts one shot down; at 0 it turns to stone.
  void UpdateNum();
  // A NEXT ball picks and previews the colour it turns into.
  void InitNext();
  // A NEXT ball takes its previewed colour and previews the next one.
  void UpdateNext();
  // A floating score number at a world point, in the ball's tint.
  void PopupScore(int value, engine::Vec3 pos);
  // A bonus ball of the win sequence: 300 points, then it flies up and
  // bursts with its score (src/flow/win_sequence.cpp).
  void PushBallAfterWin();

  // ---- Boosters (src/rules/ball_boost.cpp) ----
  // The launcher ball shows the booster's ball ("Prefabs/ball_" + name) in
  // boostLayer instead of its colour: it shrinks away and grows back with it.
  // A booster already shown is replaced. A missing template is logged and
  // the ball keeps its colour.
  void SetBoost(const std::string& name);
  // The colour comes back (nothing happens without a booster shown).
  void ClearBoost();
  // Consumes the selected booster after its shot: a full charge first (the
  // count stays), else one owned; then nothing is selected.
  void UseBoost();

 protected:
  void Awake() override;

 private:
  engine::Ref<UIGame> game_;
  int row_ = -1;
  int col_ = -1;
  engine::Ref<engine::GameObject> baseLayer_;
  std::array<engine::Ref<engine::GameObject>, kStateCount> statesLayer_{};
};

void ReflectBall(engine::Registry& r);

}  // namespace hexpop
