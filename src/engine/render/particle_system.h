#pragma once
// Simple particle effects (hits, bombs, lightning, fly-ins): a burst of
// `burstCount` particles when it starts playing, plus `rateOverTime` per
// second while it plays; each particle starts at a random point within
// `shapeRadius`, flies in a random direction within `spreadAngle` degrees
// around the object's up axis at `startSpeed`, falls with `gravityModifier`
// (× 9.81 units/s²), shrinks to `endSizeFactor` of `startSize` and fades
// out over `startLifetime` seconds. Particles live in world space, unless
// `simulateInWorld` is off: then they move with the object (a glow on a ball
// that scrolls stays on the ball). Its own seeded generator keeps effects
// repeatable without touching the game's.
#include <memory>
#include <vector>

#include "engine/render/sprite.h"
#include "engine/render/world_renderer.h"
#include "engine/time/random.h"

namespace engine {

class ParticleSystem : public WorldRenderer {
 public:
  ENGINE_REFLECTED(ParticleSystem)

  float duration = 1;
  bool looping = false;
  bool playOnAwake = true;
  float startLifetime = 1;
  float startSpeed = 5;
  float startSize = 0.2f;
  Color startColor = Color::White();
  float gravityModifier = 0;
  int burstCount = 10;
  float rateOverTime = 0;
  float shapeRadius = 0;
  float spreadAngle = 360;
  float endSizeFactor = 1;
  bool fadeOut = true;
  bool simulateInWorld = true;
  int maxParticles = 1000;
  std::shared_ptr<Sprite> sprite;  // a soft round dot when none

  void Play();
  // Stops emitting; live particles finish their lives.
  void Stop();
  void Clear();
  void Emit(int count);
  bool isPlaying() const { return playing_; }
  bool IsAlive() const { return playing_ || !particles_.empty(); }
  int particleCount() const { return int(particles_.size()); }
  std::vector<Vec2> particlePositions() const;  // world positions
  // Moves the system on by `seconds` (the frame's scaled step in Update).
  void Simulate(float seconds);

  void Draw(DrawBatch& batch, const Camera& camera) override;

 protected:
  void Awake() override;
  void Update() override;

 private:
  // Where particle positions are measured from: the world's origin, or the
  // object's position when not simulated in the world.
  Vec2 SimulationOrigin() const;

  struct Particle {
    Vec2 position, velocity;
    float age = 0, lifetime = 1, size = 0.2f;
    Color color;
  };

  std::vector<Particle> particles_;
  bool playing_ = false;
  float time_ = 0;
  float emitDebt_ = 0;
  Random random_;
};

void ReflectParticleSystem(Registry& r);

}  // namespace engine
