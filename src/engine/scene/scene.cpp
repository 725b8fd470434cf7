/*
 * Defines construction and destruction where GameObject is complete, as destroying roots_
 * requires.
 */
#include "engine/scene/scene.h"

#include "engine/scene/game_object.h"

namespace engine {

Scene::Scene(std::string name) : name_(std::move(name)) {}

Scene::~Scene() = default;

}  // namespace engine
