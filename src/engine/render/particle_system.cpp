/*
 * Moves short-lived particles on the CPU and draws each as a square facing the screen. Awake seeds
 * the random generator before it may call Play, since the opening burst already draws from it.
 * Update then feeds the frame's time step to Simulate, which ages, moves and removes particles
 * before emitting new ones, and Draw turns the survivors into quads. Every new particle passes
 * through Emit, which enforces the particle limit.
 */
#include "engine/render/particle_system.h"

#include <algorithm>
#include <cmath>

#include "engine/render/camera.h"
#include "engine/render/draw_batch.h"
#include "engine/scene/transform.h"
#include "engine/time/time.h"

namespace engine {
namespace {

constexpr float kGravity = 9.81f;

// Steps one counter shared by all systems, so systems waking in the same order get the same seeds
// on each run.
uint64_t NextSeed() {
  static uint64_t seed = 0x9E3779B97F4A7C15ULL;
  return seed += 0x632BE59BD9B4E019ULL;
}

// A white disc with a soft edge, made once.
const std::shared_ptr<Sprite>& DefaultDot() {
  static const std::shared_ptr<Sprite> dot = [] {
    constexpr int kSize = 32;
    Bitmap img(kSize, kSize);
    for (int y = 0; y < kSize; ++y)
      for (int x = 0; x < kSize; ++x) {
        float dx = (x + 0.5f) / kSize * 2 - 1, dy = (y + 0.5f) / kSize * 2 - 1;
        float d = std::sqrt(dx * dx + dy * dy);
        // Opaque up to two thirds of the radius, then fading to nothing at the rim: d = 0.9 gives
        // 0.3, an alpha of about 76. The corners, where d exceeds 1, clamp to 0.
        img.Set(x, y, {255, 255, 255, uint8_t(255 * Clamp01((1 - d) * 3))});
      }
    return std::make_shared<Sprite>(std::make_shared<Texture>("particle", std::move(img)), float(kSize));
  }();
  return dot;
}

}  // namespace

void ParticleSystem::Awake() {
  random_.Seed(NextSeed());
  if (playOnAwake) Play();
}

void ParticleSystem::Play() {
  // A call while playing gives no second burst; after Stop, a new call restarts the clock but
  // keeps particles still alive.
  if (playing_) return;
  playing_ = true;
  time_ = 0;
  emitDebt_ = 0;
  Emit(burstCount);
}

void ParticleSystem::Stop() { playing_ = false; }

void ParticleSystem::Clear() { particles_.clear(); }

Vec2 ParticleSystem::SimulationOrigin() const {
  return simulateInWorld ? Vec2{} : transform().position().xy();
}

void ParticleSystem::Emit(int count) {
  // For an object at (3, 2) this is (3, 2) in world simulation and (0, 0) otherwise, where the
  // object's position is added back on reading.
  const Vec2 origin = transform().position().xy() - SimulationOrigin();
  float up = transform().rotationZ() + 90;
  for (int i = 0; i < count && int(particles_.size()) < maxParticles; ++i) {
    Particle p;
    // The square root spreads points evenly over the disc: 0.25 lands at half the radius, the
    // circle holding a quarter of the area.
    float a = random_.Range(0.f, 360.f) * kDeg2Rad, r = shapeRadius * std::sqrt(random_.value());
    p.position = {origin.x + std::cos(a) * r, origin.y + std::sin(a) * r};
    float dir = (up + random_.Range(-spreadAngle / 2, spreadAngle / 2)) * kDeg2Rad;
    p.velocity = Vec2{std::cos(dir), std::sin(dir)} * startSpeed;
    // The floor keeps the division by lifetime in Draw away from zero.
    p.lifetime = std::max(startLifetime, 1e-3f);
    p.size = startSize;
    p.color = startColor;
    particles_.push_back(p);
  }
}

void ParticleSystem::Simulate(float dt) {
  if (dt <= 0) return;
  for (Particle& p : particles_) {
    p.age += dt;
    p.velocity.y -= kGravity * gravityModifier * dt;
    p.position += p.velocity * dt;
  }
  // Removing the dead before emitting frees their places under maxParticles.
  std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });
  if (!playing_) return;
  time_ += dt;
  if (rateOverTime > 0) {
    // Never more owed than the system can hold (a huge rate stays in range).
    emitDebt_ = std::min(emitDebt_ + rateOverTime * dt, float(std::max(maxParticles, 0)) + 1);
    // The fraction is carried over: at 10 per second and steps of 0.25 s, 2.5 owed emits 2, then
    // 3.0 emits 3.
    int n = int(emitDebt_);
    emitDebt_ -= float(n);
    Emit(n);
  }
  if (time_ >= duration) {
    if (looping) {
      // Keeps the overshoot, so loops don't drift: a duration of 1 and a time of 2.3 leave 0.3,
      // with one burst however many loops the step spanned.
      time_ = std::fmod(time_, std::max(duration, 1e-3f));
      Emit(burstCount);
    } else {
      playing_ = false;
    }
  }
}

std::vector<Vec2> ParticleSystem::particlePositions() const {
  std::vector<Vec2> out;
  const Vec2 origin = SimulationOrigin();
  for (const Particle& p : particles_) out.push_back(origin + p.position);
  return out;
}

void ParticleSystem::Update() { Simulate(CurrentTime().deltaTime); }

void ParticleSystem::Draw(DrawBatch& batch, const Camera& camera) {
  const std::shared_ptr<Sprite>& s = sprite ? sprite : DefaultDot();
  UvRect uv = s->uv();
  float ppu = camera.pixelsPerUnit();
  const Vec2 origin = SimulationOrigin();
  for (const Particle& p : particles_) {
    float t = Clamp01(p.age / p.lifetime);
    // Half the side in output pixels: size 0.2 at 100 pixels per unit gives 10, or 7.5 halfway
    // through life with an endSizeFactor of 0.5.
    float half = p.size * Lerp(1, endSizeFactor, t) * ppu / 2;
    Color c = p.color;
    if (fadeOut) c.a *= 1 - t;
    Vec2 o = camera.WorldToOutput(Vec3(origin + p.position));
    Vec2 corners[4] = {{o.x - half, o.y - half}, {o.x + half, o.y - half}, {o.x + half, o.y + half}, {o.x - half, o.y + half}};
    batch.Quad(*s->texture(), corners, uv, Rgba8::From(c));
  }
}

void ReflectParticleSystem(Registry& r) {
  r.Class<ParticleSystem>("ParticleSystem", Assembly::Engine)
      .Base<WorldRenderer>()
      .Field("duration", &ParticleSystem::duration)
      .Field("looping", &ParticleSystem::looping)
      .Field("playOnAwake", &ParticleSystem::playOnAwake)
      .Field("startLifetime", &ParticleSystem::startLifetime)
      .Field("startSpeed", &ParticleSystem::startSpeed)
      .Field("startSize", &ParticleSystem::startSize)
      .Field("startColor", &ParticleSystem::startColor)
      .Field("gravityModifier", &ParticleSystem::gravityModifier)
      .Field("burstCount", &ParticleSystem::burstCount)
      .Field("rateOverTime", &ParticleSystem::rateOverTime)
      .Field("shapeRadius", &ParticleSystem::shapeRadius)
      .Field("spreadAngle", &ParticleSystem::spreadAngle)
      .Field("endSizeFactor", &ParticleSystem::endSizeFactor)
      .Field("fadeOut", &ParticleSystem::fadeOut)
      .Field("simulateInWorld", &ParticleSystem::simulateInWorld)
      .Field("maxParticles", &ParticleSystem::maxParticles)
      .Field("sprite", &ParticleSystem::sprite)
      .Property("isPlaying", &ParticleSystem::isPlaying)
      .Method("Play", &ParticleSystem::Play)
      .Method("Stop", &ParticleSystem::Stop)
      .Method("Clear", &ParticleSystem::Clear)
      .Method("Emit", &ParticleSystem::Emit, {"count"});
}

}  // namespace engine
