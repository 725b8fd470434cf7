#pragma once
// BallGroup: the balls a group search has accepted, in the order it accepted
// them, with a membership test that does not walk the list. The drop step
// runs one search over the whole board, so a list lookup per step would be
// quadratic in the number of balls.
#include <cstddef>
#include <vector>

namespace hexpop {

class Ball;
class Board;

class BallGroup {
 public:
  bool Contains(const Ball* ball) const;
  // Adds a ball not yet in the group.
  void Add(Ball* ball);

  const std::vector<Ball*>& balls() const { return balls_; }
  size_t size() const { return balls_.size(); }
  bool empty() const { return balls_.empty(); }
  std::vector<Ball*> Take() { return std::move(balls_); }

 private:
  std::vector<Ball*> balls_;
  // Board balls are found by cell key; a ball outside the board is looked up
  // in the list.
  std::vector<const Ball*> byKey_;
};

// The balls connected to any of `anchors` through neighbours of any kind, in
// the order Ball::SelectNearest with a selector taking every path accepts
// them from each anchor in turn. The search runs over a flat copy of the
// board, since it visits every ball (ball_group_search.cpp).
BallGroup ConnectedBalls(const Board& board, const std::vector<Ball*>& anchors);

}  // namespace hexpop
