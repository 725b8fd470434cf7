#pragma once
// UIGame: the game scene's controller. One lives in the game scene and is
// reachable through instance() while it does. It owns the board (a map from
// cell key to Ball), builds it from the current level, keeps it scrolled
// above the launcher, and offers the grid operations every rule uses.
//
// Index (section: where it is implemented)
//   1. Instance and life cycle ........ ui_game.cpp
//   2. Scene references ............... filled from the scene data
//   3. Hex grid ....................... ui_game_grid.cpp
//   4. Board building and view ........ ui_game_build.cpp
//   5. Level state .................... ui_game.cpp
//   6. Matching, dropping, specials ... src/rules/ui_game_matching.cpp, special_blasts.cpp
//   7. Shot, queue, score, boosters and level flow used by the rules
//   8. Aiming, the shot, the queue and the score
//      ... ui_game_aim.cpp, ui_game_shot.cpp, src/rules/ui_game_queue.cpp,
//          ui_game_score.cpp
//   9. Level flow ..................... forwarded to the session's LevelFlow (ui_game.cpp);
//      the offer, pause and coin buttons ... src/flow/move_offers.cpp
// The steps of the level flow (the start sequence, the move offers, the win
// and the failure) belong to the session's LevelFlow
// (session/level_flow.h); the methods below of those names forward to it.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "levelformat/ball_color.h"
#include "levelformat/ball_state.h"
#include "board/board.h"
#include "levelformat/level_data.h"
#include "engine/core/event.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/reflection.h"
#include "engine/physics/collider_2d.h"  // RaycastHit2D tests its collider inline
#include "engine/physics/raycast_hit_2d.h"
#include "engine/scene/component.h"
#include "engine/scene/game_object.h"
#include "engine/tasks/task.h"
#include "engine/ui/image.h"

namespace engine {
class Sprite;
class Template;
}

namespace hexpop {

class SessionStatics;

class Ball;
class LinePoint;

class UIGame : public engine::Component {
 public:
  ENGINE_REFLECTED(UIGame)

  // ---- 1. Instance and life cycle -------------------------------------
  // The controller of the current game scene; null when there is none.
  static UIGame* instance() { return instance_.get(); }
  // A bomb charge earned outside the level, consumed at the next level start.
  static inline bool rewardedBomb = false;

  // ---- 2. Scene references --------------------------------------------
  std::shared_ptr<engine::Template> ball_hd;
  engine::Ref<engine::GameObject> leftBorder;
  engine::Ref<engine::GameObject> rightBorder;
  engine::Ref<engine::GameObject> boxSecond;
  engine::Ref<engine::GameObject> boxSecond2;
  engine::Ref<engine::GameObject> pop;
  engine::Ref<engine::GameObject> perfect;
  engine::Ref<engine::GameObject> amazing;
  engine::Ref<engine::GameObject> combo;
  engine::Ref<engine::GameObject> moves10;
  engine::Ref<engine::GameObject> moves3;
  engine::Ref<engine::GameObject> hand;
  engine::Ref<engine::GameObject> flyStar;

  // The board container: parent of every board ball, scrolled vertically.
  engine::GameObject* bubbles() const { return bubbles_.get(); }
  void SetBubbles(engine::GameObject* container) { bubbles_ = container; }
  // The launcher holder; its world position is where every aim starts.
  engine::GameObject* boxFirst() const { return boxFirst_.get(); }
  void SetBoxFirst(engine::GameObject* holder) { boxFirst_ = holder; }
  // The star bar; its children 0, 1 and 2 mark stars 1, 2 and 3.
  engine::Image* starFill() const { return starFill_.get(); }
  void SetStarFill(engine::Image* bar) { starFill_ = bar; }

  // ---- 3. Hex grid (the board model, board/board.h) ----------------------
  static constexpr int maxCols = Board::maxCols;
  static constexpr int maxRows = Board::maxRows;

  static constexpr int CellKey(int row, int col) { return Board::CellKey(row, col); }
  static constexpr bool IsInGrid(int row, int col) { return Board::IsInGrid(row, col); }
  static engine::Vec2 CoordToLocalPosition(int row, int col) { return Board::CoordToLocalPosition(row, col); }
  static Coord PositionToCoord(float x, float y) { return Board::PositionToCoord(x, y); }
  static Coord PositionToCoord(engine::Vec2 p) { return Board::PositionToCoord(p.x, p.y); }
  static std::vector<Coord> GetAround(int row, int col, int radius) { return Board::GetAround(row, col, radius); }
  static float GetDistance(int row1, int col1, int row2, int col2) {
    return Board::GetDistance(row1, col1, row2, col2);
  }
  // The board balls of GetAround, in its order.
  std::vector<Ball*> GetNearest(int row, int col, int radius) const { return board_.GetNearest(row, col, radius); }
  // The union of the balls' neighbourhoods (each on its own board), in first-seen order.
  static std::vector<Ball*> GetAllNearest(const std::vector<Ball*>& balls, int radius);
  // The ball in a cell; null outside the grid or for an empty cell.
  Ball* GetBall(int row, int col) const { return board_.At(row, col); }
  // Puts `ball` into the cell (null empties it), unfixing any ball already
  // there; the ball belongs to this game from then on. False, changing
  // nothing, outside the grid.
  bool SetBall(int row, int col, Ball* ball);
  // The first empty cell row by row; none when all 99 × 11 are filled.
  std::optional<Coord> FindEmptyBallCoord() const { return board_.FindEmptyCoord(); }

  // Cell key -> ball, as a walk that is safe while balls leave the board
  // (Board::Walk). A destroyed ball whose cell was never cleared stays as an
  // empty handle until the cell is written again.
  Board::Walk balls() const { return board_.balls(); }
  const Board& board() const { return board_; }

  // ---- 4. Board building and view --------------------------------------
  // Per-level reset of the walls, texts, booster charges and star markers.
  void InitUI();
  // One ball per cell of the level's map.
  void LoadMap();
  // A board ball from a cell value; null for a cell that stays empty.
  Ball* CreateBall(int row, int col, int32_t value);
  // Reads the world heights of the "BubblesTop" and "BubblesBottom" markers.
  void UpdateBubblesTopBottom();
  // Scrolls the board so its lowest row sits a fixed height above the
  // launcher (never below the top marker); animated during a shot or the
  // ready phase, at once otherwise.
  engine::Task<void> MoveLevelDown();
  // The board height MoveLevelDown goes to.
  float BoardTargetY() const;
  // After a screen change: re-reads the markers and re-places the board.
  engine::Task<void> OnScreenChange();

  float bubblesViewTop() const { return bubblesViewTop_; }
  float bubblesViewBottom() const { return bubblesViewBottom_; }

  // ---- 5. Level state ----------------------------------------------------
  int createBallCount = 0;
  LevelData& levelData() { return levelData_; }
  const LevelData& levelData() const { return levelData_; }

  // ---- 6. Matching, dropping and special balls (src/rules/) -------------
  // Effects of hits and blasts; each removes itself after a while.
  std::shared_ptr<engine::Template> effectHit;
  std::shared_ptr<engine::Template> effectHitBomb;
  std::shared_ptr<engine::Template> effectHitRainbow;
  std::shared_ptr<engine::Template> effectBomb;
  std::shared_ptr<engine::Template> effectLightning;
  // What flies from the board to a booster button when it gains charge.
  std::shared_ptr<engine::Template> effectRocketFill;
  std::shared_ptr<engine::Template> effectBombFill;
  // The screen canvas; the lightning effect runs on it.
  engine::Ref<engine::GameObject> canvas;

  // Destroys a list of balls (a group, a blast area, a row) with the bomb
  // and paint balls touching it, and scores it (ui_game_matching.cpp).
  void HitBalls(const std::vector<Ball*>& b);
  // The drop step after a shot: unsupported balls fall (FLY balls fly to the
  // first empty cells), the drop scores, and the level goes on or is won.
  engine::Task<void> DestroyAloneBall();
  // The bomb explosion effect at a ball (special_blasts.cpp).
  void PlayEffectBomb(Ball* ball);
  // The bomb booster: everything within `radius` of the landed ball is hit.
  engine::Task<void> DestroyAround(Ball* thisBall, int radius);
  // The lightning booster: the row of the ball is hit.
  engine::Task<void> DestroyLightning(Ball* thisBall);

  // ---- 7. Used by the rules; the shot, queue, score, booster and level-flow
  //         code defines them --------------------------------------------
  // The ball the shot ray ended on; null when it ended elsewhere.
  Ball* ballOnLine() const;
  void SetBallOnLine(Ball* ball);
  // Matching shots in a row; the setter shows the combo text above 2.
  int ComboCount() const { return comboCount_; }
  void SetComboCount(int count);
  // A praise text at the last hit point.
  void FlyText(engine::GameObject* t);
  // Booster buttons (UIBoost, src/rules/ui_boost.h) by booster id; each
  // button registers itself.
  std::map<std::string, engine::Ref<engine::Component>> uiBoosts;
  // Unloads the selected booster: the launcher ball gets its colour back and
  // nothing is spent; nothing while a shot is under way (ui_game_boosters.cpp).
  void OnBtnCancel();
  // Effects fly from the points to targetPos; onComplete runs when they are
  // there (src/rules/booster_fly_in.h).
  engine::Task<void> FillBoost(std::vector<engine::Vec2> points, engine::Vec2 targetPos,
                               std::shared_ptr<engine::Template> effect, std::function<void()> onComplete);
  // The queue balls whose colour has left the board take one still on it.
  void SetColorsForNewBall();
  // The level is won: the phase becomes Win and the win sequence starts.
  void OnWin();

  // ---- 8. Aiming, the shot, the queue and the score ---------------------
  // Aiming (ui_game_aim.cpp). The launcher holder's world position is the
  // origin of every aim; dots are pooled in pointersList and never freed.
  static constexpr float ROCKET_RANGE = 14;
  bool isTouching = false;       // a press that began off the UI is held
  bool isLinesDirty = true;      // redraw the aim line on the next aiming frame
  engine::Vec2 lastDir{0, 1};    // direction of the last drawn aim line
  std::shared_ptr<engine::Template> pointer;  // one aim dot (carries a LinePoint)
  engine::Ref<engine::GameObject> lines;      // parent of the dots
  engine::Ref<engine::GameObject> dirArrow;   // turns with the aim
  std::vector<engine::Ref<engine::GameObject>> pointersList;
  // The bounced ray from the launcher: walls mirror it, a ball or "TopBorder"
  // ends it, at most 5 segments; with the rocket selected a straight line
  // through the balls only, nearest first.
  std::vector<engine::RaycastHit2D> Raycast(engine::Vec2 dir) const;
  void Draw(engine::Vec2 dir);
  void HidePoints(size_t start);

  // The shot (ui_game_shot.cpp): flight, landing, rule steps, queue, moves.
  engine::Ref<Ball> shootingBall;
  engine::Vec2 hitWorldPosition;  // where the shot ray ended (rocket: first struck ball)
  bool isOut = false;             // the moves have run out once this level
  engine::Task<void> Shoot(engine::Vec2 dir);
  // A release aimed along `dir` fires now: a launcher ball, the Playing
  // phase, a move left and an aim steep enough (the player's release and the
  // simulator's bot both ask this).
  bool CanShoot(engine::Vec2 dir) const;
  // The free cell around a world point whose centre is nearest to it (the
  // earlier in GetAround order among equals); none when all are taken.
  std::optional<Coord> LandingCell(engine::Vec2 worldPoint) const;

  // The launcher queue (src/rules/ui_game_queue.cpp).
  static constexpr float secondBallScale = 0.744782f;  // Ball::cellHeight
  engine::Ref<Ball> ballCatapult;  // none while a shot is under way
  engine::Ref<Ball> ballSecond;
  engine::Ref<Ball> ballSecond2;
  std::vector<BallColor> colorsDict;  // ordinary colours on the board at the last drop step
  std::vector<std::shared_ptr<engine::Sprite>> dyeSprites;  // index: colour − 1
  Ball* createFirstBall(engine::GameObject* box, BallColor color);
  void GetColorsInGame();
  void SwitchBalls();
  void OnBtnChangeBoost();
  void OnUpdateByeBalls();
  void OnUpdateMouthBalls();
  void OnUpdateNumBalls();
  void OnUpdateNextBalls();
  // The queue at level start, once the board is in view.
  void FillQueue();

  // Score, stars and texts (src/rules/ui_game_score.cpp).
  std::shared_ptr<engine::Template> popupScore;
  bool isStarFlying = false;
  // The star rule and the star bar after every score change.
  void OnScoreChanged();
  void FlyStar();
  void FlyCombo();
  void ShowText(engine::GameObject* t, float delay);

  // Level flow: forwarded to GameSession::Current().flow().
  void OnFailed();
  void ShowMoves10();
  void ShowMoves3();
  // Each extra-moves offer shows once a level (src/flow/move_offers.cpp).
  bool canUseMoves10 = true;
  bool canUseMoves3 = true;
  // The game screen's buttons: 10 moves for coins, 3 for a video, the pause
  // panel, free coins for a video.
  void OnBtnMoves10();
  void OnBtnMoves3();
  void OnBtnSettings();
  void OnBtnCoin();

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Start() override;
  void OnApplicationPause(bool paused) override;
  void Update() override;  // input, aiming and firing (ui_game_aim.cpp)

 private:
  void FindHolders();
  void HideTexts();
  void StartLevel();
  void LoadLevelOrStandIn(int level);
  engine::Task<void> GameStart();
  // The new board's balls pop in, row by row from the top.
  void PopInBoard();
  // The colour-blind switch can change while the level is open (a panel over
  // the game): then every ball of the scene, board, launcher and flight, follows.
  void FollowColourBlind();

  friend void RegisterBoardStatics(SessionStatics& statics);
  static inline engine::Ref<UIGame> instance_;
  engine::Ref<engine::GameObject> bubbles_;
  engine::Ref<engine::GameObject> boxFirst_;
  engine::Ref<engine::Image> starFill_;
  Board board_;
  LevelData levelData_;
  float bubblesViewTop_ = 0;
  float bubblesViewBottom_ = 0;
  engine::EventHandle screenSubscription_ = 0;
  bool colourMarksShown_ = false;  // the States::colourBlind the balls show
  // Aiming and the shot (ui_game_aim.cpp, ui_game_shot.cpp).
  engine::Vec2 LauncherPosition() const;
  engine::Vec2 AimDirection() const;
  std::vector<engine::Vec2> AimPath(engine::Vec2 dir) const;
  LinePoint* DotAt(size_t index);
  engine::Task<bool> FlyAndLand(std::vector<engine::RaycastHit2D> hits);
  engine::Task<void> RocketFlight(std::vector<engine::RaycastHit2D> hits, engine::Vec2 dir);
  void ReturnShotToLauncher();
  void CheckMovesLeft();
  // The flying star has reached its marker (ui_game_score.cpp).
  void LandStar();
  // The queue (src/rules/ui_game_queue.cpp): a new ball in the last slot,
  // and the board balls with a state inside the visible part of the board.
  void MakeWaitingBall();
  std::vector<Ball*> VisibleBallsWith(BallState state) const;
  engine::Ref<Ball> ballOnLine_;
  int comboCount_ = 0;
};

void ReflectUIGame(engine::Registry& r);

}  // namespace hexpop
