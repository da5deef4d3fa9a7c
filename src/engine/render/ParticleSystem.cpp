/*
 * Throws bursts of particles and moves them until they expire. Play adds particles through Emit,
 * and Update passes the frame's game time to Simulate, which ages, moves and fades them, then
 * drops the expired ones. The playing flag falls once the list is empty. Enabling lists the
 * component in RenderRegistry for drawing; disabling and destruction both take it out.
 */
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/app/Engine.h"
#include "engine/render/RenderRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"

namespace engine {

ParticleSystem::ParticleSystem() : ParticleSystem(Settings{}) {}

ParticleSystem::ParticleSystem(Settings settings) : settings_(settings), rng_(settings.seed) {}

ParticleSystem::~ParticleSystem() {
  if (RenderRegistry* registry = Engine::Find<RenderRegistry>()) registry->Remove(*this);
}

void ParticleSystem::Play() {
  playing_ = true;
  Emit(settings_.burstCount);
  // Simulate returns early on an empty list and would never clear the flag, so a burst that added
  // nothing has to clear it here.
  if (particles_.empty()) playing_ = false;
}

void ParticleSystem::Stop() {
  playing_ = false;
  particles_.clear();
}

void ParticleSystem::Emit(int count) {
  // With 490 live particles and a limit of 500, a burst of 20 is cut to 10. The limit can be
  // lowered below the live count through settings(), hence the floor at 0.
  const int room = std::max(0, settings_.maxParticles - static_cast<int>(particles_.size()));
  count = std::min(std::max(count, 0), room);
  // A positive lifetime is required because Simulate divides age by it.
  if (count == 0 || settings_.lifetime <= 0) return;
  const Vec3 origin = gameObject() ? transform().position() : Vec3{0, 0, 0};
  const Quat facing = gameObject() ? transform().rotation() : Quat{1, 0, 0, 0};
  const float spread = std::clamp(settings_.spread, 0.0f, 180.0f) * math::kDegToRad;
  // A spread of 0 gives 1, so particles go straight up; 180 gives -1, the whole sphere.
  const float minCos = std::cos(spread);
  for (int i = 0; i < count; ++i) {
    // Uniform over the spherical cap around up: cos(theta) uniform in [cos(spread), 1].
    const float cosTheta = 1.0f - static_cast<float>(rng_.NextDouble()) * (1.0f - minCos);
    // Rounding can push the difference slightly below zero, which would make the root NaN.
    const float sinTheta = std::sqrt(std::max(0.0f, 1.0f - cosTheta * cosTheta));
    const float phi = static_cast<float>(rng_.NextDouble()) * 2.0f * math::kPi;
    const Vec3 local{sinTheta * std::cos(phi), cosTheta, sinTheta * std::sin(phi)};
    Particle p;
    p.position = origin;
    p.velocity = facing * local * settings_.startSpeed;
    p.lifetime = settings_.lifetime;
    p.size = settings_.startSize;
    p.color = settings_.startColor;
    p.startAlpha = settings_.startColor.a;
    particles_.push_back(p);
  }
}

void ParticleSystem::Simulate(float dt) {
  if (dt <= 0 || particles_.empty()) return;
  const float fall = kGravity * settings_.gravityModifier * dt;
  for (Particle& p : particles_) {
    p.age += dt;
    // Velocity changes before position, so this step's fall already counts in this step's move.
    p.velocity.y += fall;
    p.position += p.velocity * dt;
    p.color.a = p.startAlpha * std::max(0.0f, 1.0f - p.age / p.lifetime);
  }
  std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });
  if (particles_.empty()) playing_ = false;
}

void ParticleSystem::OnEnable() {
  if (Engine::TryCurrent()) Engine::Get<RenderRegistry>().Add(*this);
  if (settings_.playOnEnable) Play();
}

void ParticleSystem::OnDisable() {
  if (RenderRegistry* registry = Engine::Find<RenderRegistry>()) registry->Remove(*this);
  Stop();
}

void ParticleSystem::Update() { Simulate(Time::deltaTime()); }

}  // namespace engine
