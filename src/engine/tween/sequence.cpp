/*
 * Builds a sequence by turning each chained call into an insertion at a time on the sequence's own
 * timeline. Appending calls read the current duration as that time, while Join reuses the time
 * saved by the last Append. Tweens pass through one shared check first, and a rejected tween
 * leaves the timeline untouched.
 */
#include "engine/tween/sequence.h"

#include "engine/core/log.h"
#include "engine/tween/detail/sequence_core.h"
#include "engine/tween/tween_manager.h"

namespace engine {

Sequence Sequence::Create() {
  auto core = std::make_shared<detail::SequenceCore>();
  TweenManager::Get().Add(core);
  return Sequence(std::move(core));
}

// The unchecked cast holds because the constructor taking a core is private and Create passes it a
// SequenceCore.
detail::SequenceCore* Sequence::sequence() const { return static_cast<detail::SequenceCore*>(core()); }

bool Sequence::Adoptable(const Tween& tween) const {
  detail::TweenCore* t = tween.core();
  if (!t || t->killed) {
    Log::Warning("A sequence was given a tween that has ended; it is left out");
    return false;
  }
  if (t->parent || t == core()) {
    Log::Error("A tween can belong to one sequence only; it is left out");
    return false;
  }
  // An endless tween has an infinite full duration, so nothing could be placed after it.
  if (t->loops < 0) {
    Log::Warning("Endless loops are not allowed inside a sequence; the tween plays once");
    t->loops = 1;
  }
  return true;
}

Sequence& Sequence::Append(const Tween& tween) {
  if (!Adoptable(tween)) return *this;
  // Saved before the insertion, while duration still means this tween's start.
  sequence()->lastAppendAt = sequence()->duration;
  sequence()->Insert(sequence()->duration, tween.shared());
  return *this;
}

Sequence& Sequence::Join(const Tween& tween) {
  if (Adoptable(tween)) sequence()->Insert(sequence()->lastAppendAt, tween.shared());
  return *this;
}

Sequence& Sequence::Insert(float at, const Tween& tween) {
  if (Adoptable(tween)) sequence()->Insert(at < 0 ? 0 : at, tween.shared());
  return *this;
}

// lastAppendAt stays as it is, so a Join after an interval still lines up with the last appended
// tween.
Sequence& Sequence::AppendInterval(float seconds) {
  if (seconds > 0) sequence()->duration += seconds;
  return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> callback) {
  sequence()->Insert(sequence()->duration, nullptr, std::move(callback));
  return *this;
}

Sequence& Sequence::InsertCallback(float at, std::function<void()> callback) {
  sequence()->Insert(at < 0 ? 0 : at, nullptr, std::move(callback));
  return *this;
}

}  // namespace engine
