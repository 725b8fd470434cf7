#pragma once
// Board: the field as a plain model — which ball is in which cell — and the
// hex grid's operations over it. Cells are (row, col) in offset coordinates,
// row 0 at the top, odd rows shifted right by half a cell, maxCols per row;
// a cell's key is col + row × maxCols. The board only holds handles: it never
// moves, shows or destroys a ball (the game controller does, UIGame).
//
// Walking the board while balls leave it is safe by construction: balls()
// returns a walk that defers the erasure of every cell emptied while any walk
// is alive (the cell reads empty at once; its entry goes when the last walk
// ends), as World defers destroys. Cells written during a walk may or may
// not be visited by it.
//
//   for (const auto& [key, ball] : board.balls())
//     if (ball) ball->destroy();   // empties cells; the walk goes on
#include <map>
#include <optional>
#include <set>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/object.h"

namespace hexpop {

class Ball;

// A grid cell: row 0 at the top, col 0 … maxCols − 1 from the left.
struct Coord {
  int row = 0;
  int col = 0;
  constexpr bool operator==(const Coord&) const = default;
};

class Board {
 public:
  using Cells = std::map<int, engine::Ref<Ball>>;

  static constexpr int maxCols = 11;  // cells per row
  static constexpr int maxRows = 99;  // rows searched for a free cell

  // Cell geometry, local to the board container. Rows are cellHeight apart
  // (cellWidth × √3/2); column 0 of an even row has its centre at cellStartX
  // (−5.25 cells), so the 11.5-cell field is centred on 0.
  static constexpr float cellWidth = 0.86f;
  static constexpr float cellHalfWidth = 0.43f;
  static constexpr float cellHeight = 0.744782f;
  static constexpr float cellHalfHeight = 0.372391f;
  static constexpr float cellStartX = -4.515f;

  static constexpr int CellKey(int row, int col) { return col + row * maxCols; }
  static constexpr bool IsInGrid(int row, int col) { return row >= 0 && col >= 0 && col < maxCols; }
  // Cell centre, local to the board container.
  static engine::Vec2 CoordToLocalPosition(int row, int col);
  // The nearest column of the lowest row whose centre line is at or above
  // the point (not the nearest row); row ≥ 0, col clamped into the row.
  static Coord PositionToCoord(float x, float y);
  // The cells within `radius` steps, rows top to bottom and columns left to
  // right, centre included; nothing above row 0 or outside a row.
  static std::vector<Coord> GetAround(int row, int col, int radius);
  // The number of radius-1 steps between two cells.
  static float GetDistance(int row1, int col1, int row2, int col2);

  // A walk over the cells in key order (see the top of this file). A cell
  // whose ball was destroyed without its cell being emptied, or emptied during
  // the walk, holds an empty handle: test each ball.
  class Walk {
   public:
    explicit Walk(const Board& board) : board_(board) { ++board_.walkers_; }
    ~Walk() { board_.EndWalk(); }
    Walk(const Walk&) = delete;
    Walk& operator=(const Walk&) = delete;
    Cells::const_iterator begin() const { return board_.cells_.begin(); }
    Cells::const_iterator end() const { return board_.cells_.end(); }
    Cells::const_reverse_iterator rbegin() const { return board_.cells_.rbegin(); }
    Cells::const_reverse_iterator rend() const { return board_.cells_.rend(); }
    // Entries, empty handles included.
    size_t size() const { return board_.cells_.size(); }
    bool empty() const { return board_.cells_.empty(); }

   private:
    const Board& board_;
  };

  Walk balls() const { return Walk(*this); }
  // The balls on the board now, in key order (a copy: change the board freely).
  std::vector<Ball*> Snapshot() const;

  // The ball in a cell; null outside the grid or for an empty cell.
  Ball* At(int row, int col) const;
  // Writes a cell (null empties it). Returns the entry that was there: the
  // ball, or an empty handle when the cell held a ball destroyed without being
  // emptied (`stale`). False outside the grid, changing nothing.
  struct Previous {
    Ball* ball = nullptr;
    bool stale = false;
  };
  std::optional<Previous> Put(int row, int col, Ball* ball);
  // Every cell emptied at once (a new level).
  void Clear();

  // The balls of GetAround, in its order.
  std::vector<Ball*> GetNearest(int row, int col, int radius) const;
  // The first empty cell row by row; none when all maxRows × maxCols are filled.
  std::optional<Coord> FindEmptyCoord() const;
  // The row of the lowest occupied cell; 0 for an empty board.
  int LowestRow() const;

 private:
  void EndWalk() const;

  // Mutable: the erasures a walk deferred happen when the last (const) walk ends.
  mutable Cells cells_;
  mutable int walkers_ = 0;
  // Cells emptied during a walk, erased when the last walk ends.
  mutable std::set<int> emptiedDuringWalk_;
};

}  // namespace hexpop
