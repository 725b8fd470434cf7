/*
 * Gathers the reasons to run another frame without an event. The loop asks NextFrameMayChange
 * first, and only when that is false uses SecondsUntilDue to limit its wait.
 */
#include "engine/loop/frame_demand.h"

#include <algorithm>

#include "engine/render/particle_system.h"
#include "engine/scene/scene_manager.h"
#include "engine/tasks/scheduler.h"
#include "engine/tween/tween_manager.h"

namespace engine::FrameDemand {
namespace {

bool AnyParticlesAlive() {
  const auto& renderers = WorldRenderer::Enabled();
  // Renderers of other types fail the cast and are skipped.
  return std::any_of(renderers.begin(), renderers.end(), [](WorldRenderer* r) {
    auto* particles = dynamic_cast<ParticleSystem*>(r);
    return particles && particles->IsAlive();
  });
}

}  // namespace

bool NextFrameMayChange() {
  // The particle scan comes last, so it runs only when the other checks find nothing.
  return TweenManager::Get().activeCount() > 0 || Scheduler::Get().HasWorkForNextTick() ||
         SceneManager::HasLoadsToApply() || AnyParticlesAlive();
}

std::optional<double> SecondsUntilDue(const Time& time) { return Scheduler::Get().SecondsUntilNextTimer(time); }

}  // namespace engine::FrameDemand
