/*
 * Turns the draws of one generator into booleans, integers and floats. The methods share random_,
 * so an added, removed or reordered call changes the results that follow it.
 */
#include "game/services/RandomService.h"

#include <chrono>
#include <cmath>

namespace game {

void RandomService::OnInit() {
  ChangeSeed(static_cast<int>(std::chrono::system_clock::now().time_since_epoch().count()));
}

void RandomService::ChangeSeed(int seed) { random_.Seed(static_cast<std::uint32_t>(seed)); }

// Level 1 gives seed 296 and level 2 gives 453.
void RandomService::ChangeSeedByLevel(int level) { ChangeSeed(level * 157 + 139); }

bool RandomService::Bool(float chance) { return static_cast<float>(NextDouble()) < chance; }

int RandomService::Int() {
  // 31 random bits, kept below 2^31 - 1.
  int v = random_.NextInt31();
  return v == 0x7FFFFFFF ? 0x7FFFFFFE : v;
}

int RandomService::Int(int maxValue) {
  // An empty range returns before drawing, so the sequence does not advance.
  if (maxValue <= 0) return 0;
  return static_cast<int>(std::floor(NextDouble() * maxValue));
}

int RandomService::Int(int minValue, int maxValue) {
  if (maxValue <= minValue) return minValue;
  // Doubles hold spans that overflow int: -2000000000 to 2000000000 is 4000000000.
  const double span = static_cast<double>(maxValue) - static_cast<double>(minValue);
  return static_cast<int>(minValue + static_cast<long long>(std::floor(NextDouble() * span)));
}

float RandomService::Float() { return static_cast<float>(NextDouble()); }

float RandomService::Float(float minValue, float maxValue) {
  return static_cast<float>((static_cast<double>(maxValue) - minValue) * NextDouble() + minValue);
}

}  // namespace game
