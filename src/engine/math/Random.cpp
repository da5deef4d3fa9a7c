/*
 * Expands a 32-bit seed into four state words and turns 32-bit draws into doubles, floats and
 * bounded integers. The static Random functions share one generator, looked up anew on each call:
 * the current engine's, or a local one when there is none. Each draw moves that state on, so
 * adding or reordering draws shifts the results that follow.
 */
#include "engine/math/Random.h"

#include "engine/app/Engine.h"

namespace engine {

namespace {

std::uint32_t SplitMix(std::uint64_t& x) {
  std::uint64_t z = (x += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return static_cast<std::uint32_t>((z ^ (z >> 31)) >> 32);
}

std::uint32_t Rotl(std::uint32_t x, int k) { return (x << k) | (x >> (32 - k)); }

Rng& Global() { return Random::Generator(); }

}  // namespace

void Rng::Seed(std::uint32_t seed) {
  std::uint64_t x = seed;
  // SplitMix advances x by reference, so the four words come from successive steps.
  for (auto& word : s_) word = SplitMix(x);
}

std::uint32_t Rng::NextU32() {
  const std::uint32_t result = Rotl(s_[1] * 5, 7) * 9;
  const std::uint32_t t = s_[1] << 9;
  s_[2] ^= s_[0];
  s_[3] ^= s_[1];
  s_[1] ^= s_[2];
  s_[0] ^= s_[3];
  s_[2] ^= t;
  s_[3] = Rotl(s_[3], 11);
  return result;
}

double Rng::NextDouble() {
  // 53 random bits from two draws.
  const std::uint64_t hi = NextU32() >> 5;  // 27 bits
  const std::uint64_t lo = NextU32() >> 6;  // 26 bits
  return static_cast<double>((hi << 26) | lo) * (1.0 / 9007199254740992.0);
}

void Random::InitState(std::uint32_t seed) { Global().Seed(seed); }

Rng& Random::Generator() {
  if (Engine* engine = Engine::TryCurrent()) return engine->random_;
  // Without an engine (a free-standing test) the generator is this one.
  static Rng detached(12345);
  return detached;
}

float Random::Range(float min, float max) {
  // 24 bits over [0, 1] inclusive, so both ends are reachable.
  const float u = static_cast<float>(Global().NextU32() >> 8) / 16777215.0f;
  return min + (max - min) * u;
}

int Random::Range(int min, int max) {
  if (max <= min) return min;
  // Widening before the subtraction keeps the span from overflowing, even from INT_MIN to INT_MAX.
  const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(max) - min);
  // The high half of the product is below span, so max never comes out: a draw of 0x80000000 with
  // span 10 gives 5.
  const std::uint64_t draw = (static_cast<std::uint64_t>(Global().NextU32()) * span) >> 32;
  return static_cast<int>(min + static_cast<std::int64_t>(draw));
}

float Random::Value() { return Range(0.0f, 1.0f); }

}  // namespace engine
