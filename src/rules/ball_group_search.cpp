// Ball: the colour test and the group search shared by matching, the
// rainbow booster and the drop step.
#include <array>

#include "board/ball.h"
#include "board/ui_game.h"
#include "rules/ball_group.h"
#include "rules/group_selectors.h"

namespace hexpop {

namespace {

constexpr BallStateMask kNeverMatches =
    BallStateMask::RADAR | BallStateMask::SHIELD1 | BallStateMask::SHIELD2 | BallStateMask::MOUTH_CLOSED;

struct Step {
  int row, col;
};
using Steps = std::array<Step, 7>;

// The radius-1 neighbourhood of the grid (centre included, in its order) as
// steps from an even and from an odd row, read from an inner cell of each.
Steps StepsFrom(int row) {
  constexpr int col = 5;
  const std::vector<Coord> cells = Board::GetAround(row, col, 1);
  Steps steps{};
  for (size_t i = 0; i < steps.size() && i < cells.size(); ++i) steps[i] = {cells[i].row - row, cells[i].col - col};
  return steps;
}

// Visits the balls of Ball::GetNearest(1), in its order, without making a
// list; `at` reads a cell.
template <class CellReader, class Visit>
void ForEachNear(const Ball& ball, const CellReader& at, Visit visit) {
  static const Steps even = StepsFrom(2), odd = StepsFrom(3);
  for (const Step& step : ball.row() % 2 == 0 ? even : odd)
    if (Ball* near = at(ball.row() + step.row, ball.col() + step.col)) visit(near);
}

// The board as a flat table by cell key, for a search that visits every
// ball. The selectors do not change the board, so the copy stays true.
class BoardIndex {
 public:
  explicit BoardIndex(const Board& board) {
    const Board::Walk walk = board.balls();
    if (walk.empty()) return;
    cells_.resize(walk.rbegin()->first + 1, nullptr);
    for (const auto& [key, ball] : walk) cells_[key] = ball.get();
  }
  Ball* operator()(int row, int col) const {
    if (!Board::IsInGrid(row, col)) return nullptr;
    const int key = Board::CellKey(row, col);
    return key < static_cast<int>(cells_.size()) ? cells_[key] : nullptr;
  }

 private:
  std::vector<Ball*> cells_;
};

template <class CellReader>
void Walk(Ball& x, BallGroup& all, std::vector<Ball*>& depths, const Ball::PathSelector& selector,
          const CellReader& at) {
  depths.push_back(&x);
  if (selector(depths)) {
    all.Add(&x);
    ForEachNear(x, at, [&](Ball* next) {
      if (!all.Contains(next)) Walk(*next, all, depths, selector, at);
    });
  }
  depths.pop_back();
}

}  // namespace

// Only this ball's base colour counts; a two-coloured target matches on either.
bool Ball::SameColor(const Ball& target) const {
  if (!IsOrdinaryColor(target.baseColor())) return false;
  if (target.baseColor() != baseColor() && target.halfColor() != baseColor()) return false;
  return (target.stateMask() & kNeverMatches) == BallStateMask::None;
}

std::vector<Ball*> Ball::BFS(const PathSelector& selector) {
  BallGroup all;
  std::vector<Ball*> depths;
  SelectNearest(all, depths, selector);
  return all.Take();
}

// Depth first. A rejected ball is not remembered: another path may reach and
// accept it later (a cobwebbed ball joins through a second group ball).
void Ball::SelectNearest(BallGroup& all, std::vector<Ball*>& depths, const PathSelector& selector) {
  const UIGame* game = this->game();
  if (!game || all.Contains(this)) return;
  const Board& board = game->board();
  Walk(*this, all, depths, selector, [&board](int row, int col) { return board.At(row, col); });
}

BallGroup ConnectedBalls(const Board& cells, const std::vector<Ball*>& anchors) {
  BallGroup connected;
  const Ball::PathSelector any = AnyBall();
  const BoardIndex board(cells);
  std::vector<Ball*> path;
  for (Ball* anchor : anchors)
    if (!connected.Contains(anchor)) Walk(*anchor, connected, path, any, board);
  return connected;
}

}  // namespace hexpop
