#pragma once

#include <cstdint>

namespace engine {

// A small, seedable pseudo-random generator (xoshiro128**): the same seed gives the same
// sequence on every machine. Used for the engine's global generator and by game services.
class Rng {
 public:
  explicit Rng(std::uint32_t seed = 1) { Seed(seed); }
  void Seed(std::uint32_t seed);

  std::uint32_t NextU32();
  // Uniform in [0, 1).
  double NextDouble();
  // Uniform non-negative 31-bit integer.
  std::int32_t NextInt31() { return static_cast<std::int32_t>(NextU32() >> 1); }

 private:
  std::uint32_t s_[4]{};
};

// The engine's global random generator. Seeded from the clock when the engine starts unless
// a seed is given; game code that wants repeatable runs seeds it through InitState.
class Random {
 public:
  static void InitState(std::uint32_t seed);
  // Uniform float in [min, max] (both ends can occur).
  static float Range(float min, float max);
  // Uniform integer in [min, max); min when max <= min.
  static int Range(int min, int max);
  // Uniform float in [0, 1].
  static float Value();

  // The current engine's generator (seeded when the engine starts).
  static Rng& Generator();
};

}  // namespace engine
