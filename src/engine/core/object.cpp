/*
 * Makes the shared life token on demand and nulls its pointer at destruction, which handles then
 * see.
 */
#include "engine/core/object.h"

namespace engine {

Object::~Object() {
  if (life_) life_->object = nullptr;
}

const std::shared_ptr<LifeToken>& Object::life() const {
  if (!life_) life_ = std::make_shared<LifeToken>(LifeToken{const_cast<Object*>(this)});
  return life_;
}

}  // namespace engine
