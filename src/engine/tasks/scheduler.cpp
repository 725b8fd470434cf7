#include "engine/tasks/scheduler.h"

#include <algorithm>
#include <utility>

#include "engine/tasks/main_thread_queue.h"

namespace engine {

namespace {
// Repeatedly adding a frame step to a double drifts by far less than this;
// without it, 10 steps of 0.1 s could miss a 1 s delay by a frame.
constexpr double kDueTolerance = 1e-6;

bool Later(const auto& a, const auto& b) { return a.due != b.due ? a.due > b.due : a.id > b.id; }
}  // namespace

Scheduler& Scheduler::Get() {
  static Scheduler scheduler;
  return scheduler;
}

void Scheduler::TimerQueue::Push(TimerEntry e) {
  heap.push_back(e);
  std::push_heap(heap.begin(), heap.end(), [](auto& a, auto& b) { return Later(a, b); });
}

Scheduler::TimerEntry Scheduler::TimerQueue::Pop() {
  std::pop_heap(heap.begin(), heap.end(), [](auto& a, auto& b) { return Later(a, b); });
  TimerEntry e = heap.back();
  heap.pop_back();
  return e;
}

void Scheduler::Tick(const Time& time) {
  MainThreadQueue::Drain();
  RunDueTimers(scaled_, time.time);
  RunDueTimers(unscaled_, time.unscaledTime);
  thisFrame_.swap(nextFrame_);
  for (detail::PromiseBase* waiter : thisFrame_) Resume(waiter);
  thisFrame_.clear();
  RunReady();
}

bool Scheduler::HasWorkForNextTick() const {
  return !nextFrame_.empty() || !ready_.empty() || MainThreadQueue::HasWork();
}

std::optional<double> Scheduler::SecondsUntilNextTimer(const Time& time) const {
  std::optional<double> soonest;
  auto consider = [&](double seconds) { soonest = soonest ? std::min(*soonest, seconds) : seconds; };
  if (!unscaled_.heap.empty()) consider(unscaled_.heap.front().due - time.unscaledTime);
  if (!scaled_.heap.empty() && time.timeScale > 0) consider((scaled_.heap.front().due - time.time) / time.timeScale);
  if (soonest) soonest = std::max(0.0, *soonest);
  return soonest;
}

void Scheduler::RunDueTimers(TimerQueue& queue, double now) {
  while (!queue.heap.empty() && queue.heap.front().due <= now + kDueTolerance) {
    TimerEntry e = queue.Pop();
    // A cancelled entry's node may be gone: look at the id set before the node.
    if (!cancelledTimers_.empty() && cancelledTimers_.erase(e.id)) continue;
    e.node->id = 0;
    Resume(e.node->waiter);
  }
}

void Scheduler::RunReady() {
  while (!ready_.empty()) {
    running_.swap(ready_);
    for (detail::PromiseBase* waiter : running_) Resume(waiter);
    running_.clear();
  }
}

void Scheduler::Resume(detail::PromiseBase* waiter) {
  if (waiter->OwnerGone())
    waiter->Abandon();
  else
    waiter->handle().resume();
}

void Scheduler::MakeReady(detail::PromiseBase* waiter) {
  if (!resetting_) ready_.push_back(waiter);
}

void Scheduler::StartTimer(detail::TimerNode& node, double seconds, bool unscaled) {
  node.id = nextTimerId_++;
  const Time& now = CurrentTime();
  double start = unscaled ? now.unscaledTime : now.time;
  // Past the tolerance, so that a delay started inside a tick (however short)
  // is served by a later tick and a loop of tiny delays cannot spin in one.
  double due = start + std::max(seconds, 2 * kDueTolerance);
  (unscaled ? unscaled_ : scaled_).Push({due, node.id, &node});
}

void Scheduler::CancelTimer(detail::TimerNode& node) {
  if (node.id == 0) return;
  cancelledTimers_.insert(node.id);
  node.id = 0;
}

void Scheduler::Link(detail::PromiseBase* p) {
  p->nextLive_ = live_;
  if (live_) live_->prevLive_ = p;
  live_ = p;
  ++liveCount_;
}

void Scheduler::Unlink(detail::PromiseBase* p) {
  if (p->prevLive_) p->prevLive_->nextLive_ = p->nextLive_;
  if (p->nextLive_) p->nextLive_->prevLive_ = p->prevLive_;
  if (live_ == p) live_ = p->nextLive_;
  --liveCount_;
}

void Scheduler::Reset() {
  resetting_ = true;
  while (live_) live_->Abandon();
  scaled_.heap.clear();
  unscaled_.heap.clear();
  cancelledTimers_.clear();
  nextFrame_.clear();
  ready_.clear();
  resetting_ = false;
}

}  // namespace engine
