#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "engine/math/Math.h"
#include "engine/math/Random.h"
#include "engine/scene/Component.h"

namespace engine {

// A burst effect: Play() throws `burstCount` particles out of the object's position, into a
// cone of half-angle `spread` degrees around the object's up axis (180: every direction).
// Particles live in world space, fall with `gravityModifier` times the engine's gravity and
// fade out (alpha from the start colour's down to 0) over `lifetime` game seconds. The
// system plays until its last particle is gone or Stop() is called.
class ParticleSystem : public Component {
 public:
  struct Settings {
    Color startColor = Color::White();
    float startSize = 0.1f;   // world units
    float startSpeed = 2.0f;  // world units per second
    float lifetime = 1.0f;    // game seconds
    int burstCount = 20;
    float gravityModifier = 0.0f;
    float spread = 30.0f;  // degrees
    int maxParticles = 500;
    bool playOnEnable = false;
    std::uint32_t seed = 1;  // of the system's own generator, for repeatable bursts
  };

  struct Particle {
    Vec3 position;
    Vec3 velocity;
    float age = 0;
    float lifetime = 1;
    float size = 0.1f;
    Color color;  // the start colour, its alpha fading with age
    float startAlpha = 1;
  };

  static constexpr float kGravity = -9.81f;  // world units per second squared, along y

  ParticleSystem();
  explicit ParticleSystem(Settings settings);
  ~ParticleSystem() override;

  Settings& settings() { return settings_; }
  const Settings& settings() const { return settings_; }
  void SetStartColor(const Color& color) { settings_.startColor = color; }

  // Emits a burst (on top of any live particles, up to maxParticles).
  void Play();
  // Stops and removes every particle.
  void Stop();
  bool isPlaying() const { return playing_; }

  // The live particles, valid until the next simulation step, Play or Stop.
  std::span<const Particle> particles() const { return particles_; }

  // Advances the particles by `dt` game seconds (done every frame in Update).
  void Simulate(float dt);

  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  void Emit(int count);

  Settings settings_;
  Rng rng_;
  std::vector<Particle> particles_;
  bool playing_ = false;
};

}  // namespace engine
