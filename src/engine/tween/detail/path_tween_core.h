#pragma once
// A tween along a path that starts at the value's position when the tween
// starts and runs through the waypoints, at constant speed along the path.
#include <functional>
#include <vector>

#include "engine/core/math.h"
#include "engine/tween/detail/tween_core.h"
#include "engine/tween/path.h"

namespace engine::detail {

class PathTweenCore final : public TweenCore {
 public:
  PathTweenCore(std::function<Vec3()> get, std::function<void(Vec3)> set, std::vector<Vec3> waypoints,
                PathType type, int resolution)
      : get_(std::move(get)), set_(std::move(set)), waypoints_(std::move(waypoints)), type_(type),
        resolution_(resolution) {}

 protected:
  void OnStart() override {
    if (TargetGone()) return;
    std::vector<Vec3> points{get_()};
    points.insert(points.end(), waypoints_.begin(), waypoints_.end());
    path_ = Path(points, type_, resolution_);
  }
  void Render(int loopIndex, double within, bool) override {
    if (!TargetGone()) set_(path_.PointAt(EasedProgress(loopIndex, within)));
  }

 private:
  std::function<Vec3()> get_;
  std::function<void(Vec3)> set_;
  std::vector<Vec3> waypoints_;
  PathType type_;
  int resolution_;
  Path path_;
};

}  // namespace engine::detail
