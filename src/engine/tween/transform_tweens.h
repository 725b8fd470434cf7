#pragma once
// Tweens of a scene object's transform; the object is the tween's target.
// Moves and paths in world space (DoMove...) or in the parent's space
// (DoLocal...); single-axis forms leave the other axes as they are at each
// step, so an x tween and a y tween with different eases can run together.
// Rotation is local Euler angles in degrees, interpolated as numbers: a turn
// from 0 to -360 is a full turn.
#include <vector>

#include "engine/core/math.h"
#include "engine/tween/path.h"
#include "engine/tween/tween.h"

namespace engine {

class GameObject;

Tween DoMove(GameObject* object, Vec3 to, float duration);
Tween DoMoveX(GameObject* object, float to, float duration);
Tween DoMoveY(GameObject* object, float to, float duration);
Tween DoLocalMove(GameObject* object, Vec3 to, float duration);
Tween DoLocalMoveX(GameObject* object, float to, float duration);
Tween DoLocalMoveY(GameObject* object, float to, float duration);
Tween DoScale(GameObject* object, Vec3 to, float duration);
Tween DoScale(GameObject* object, float to, float duration);  // uniform: (to, to, to)
Tween DoScaleX(GameObject* object, float to, float duration);
Tween DoScaleY(GameObject* object, float to, float duration);
Tween DoLocalRotate(GameObject* object, Vec3 eulerTo, float duration);
Tween DoPath(GameObject* object, std::vector<Vec3> waypoints, float duration, PathType type = PathType::Linear,
             int resolution = 10);
Tween DoLocalPath(GameObject* object, std::vector<Vec3> waypoints, float duration,
                  PathType type = PathType::Linear, int resolution = 10);

}  // namespace engine
