/*
 * Owns the top-level tweens and advances them once per tick. New tweens wait in a second list and
 * move to the running one when a later frame ticks, so callbacks can create tweens without
 * disturbing the walk. Killed tweens and those taken over by a sequence are skipped at once and
 * dropped from the lists later.
 */
#include "engine/tween/tween_manager.h"

#include <algorithm>

namespace engine {

TweenManager& TweenManager::Get() {
  static TweenManager manager;
  return manager;
}

void TweenManager::Add(std::shared_ptr<detail::TweenCore> tween) {
  tween->createdFrame = CurrentTime().frameCount;
  added_.push_back(std::move(tween));
}

void TweenManager::StartAddedBefore(int64_t frame) {
  // Compacts in place: waiting tweens slide down to `keep`, which never passes the element being
  // read, so their order is preserved.
  auto keep = added_.begin();
  for (auto& t : added_) {
    if (t->killed || t->parent) continue;
    if (t->createdFrame < frame)
      running_.push_back(std::move(t));
    else
      *keep++ = std::move(t);
  }
  added_.erase(keep, added_.end());
}

void TweenManager::Advance(detail::TweenCore& t, const Time& time) {
  if (t.killed || t.parent) return;
  // Tested before Goto, so a tween whose target is gone ends without moving; its awaiters are
  // still released by End.
  if (t.TargetGone()) {
    t.onKill = nullptr;  // its callbacks may use the target
    t.End();
    return;
  }
  t.Goto(t.position + (t.unscaledTime ? time.unscaledDeltaTime : time.deltaTime), true);
  if (t.completed) t.End();
}

void TweenManager::Tick(const Time& time) {
  StartAddedBefore(time.frameCount);
  // Callbacks may make tweens (they go to added_) and kill any (flags only),
  // so the list is walked by index and compacted afterwards.
  for (size_t i = 0; i < running_.size(); ++i) Advance(*running_[i], time);
  std::erase_if(running_, [](const auto& t) { return t->killed || t->parent; });
}

void TweenManager::Reset() {
  // Setting the flag directly bypasses End and therefore onKill, while handles held elsewhere
  // still report the tween as inactive.
  for (auto* list : {&running_, &added_})
    for (auto& t : *list) t->killed = true;
  running_.clear();
  added_.clear();
}

template <class F>
void TweenManager::ForEachActive(F&& f) const {
  for (const auto* list : {&running_, &added_})
    for (const auto& t : *list)
      if (!t->killed && !t->parent) f(t);
}

std::vector<Tween> TweenManager::TweensOf(const Object* target) const {
  std::vector<Tween> out;
  if (!target) return out;
  const LifeToken* token = target->life().get();
  ForEachActive([&](const auto& t) {
    if (t->HasTarget(token)) out.emplace_back(t);
  });
  return out;
}

bool TweenManager::IsTweening(const Object* target) const { return !TweensOf(target).empty(); }

int TweenManager::Kill(const Object* target, bool complete) {
  // Works on a copied list, because a kill callback may add tweens and so change the lists being
  // searched.
  std::vector<Tween> tweens = TweensOf(target);
  for (Tween& t : tweens) t.Kill(complete);
  return static_cast<int>(tweens.size());
}

size_t TweenManager::activeCount() const {
  size_t n = 0;
  ForEachActive([&](const auto&) { ++n; });
  return n;
}

}  // namespace engine
