#pragma once

#include <cstdint>
#include <vector>

#include "engine/math/Random.h"
#include "game/core/IService.h"

namespace game {

// The game's own random numbers: which nail to paint on each board, the finish boards'
// colours. Seeded from the clock at start-up, so picks differ from run to run; the same seed
// always gives the same sequence.
class RandomService : public IService {
 public:
  void OnInit() override;
  void OnDestroy() override {}

  void ChangeSeed(int seed);
  // Seeds with level * 157 + 139.
  void ChangeSeedByLevel(int level);

  // True when the next draw is below `chance` (never for 0).
  bool Bool(float chance);
  // Next non-negative integer, below 2^31 - 1.
  int Int();
  // Integer in [0, maxValue).
  int Int(int maxValue);
  // Integer in [minValue, maxValue); minValue when the two are equal.
  int Int(int minValue, int maxValue);
  // In [0, 1).
  float Float();
  // (maxValue - minValue) * next + minValue, in [minValue, maxValue).
  float Float(float minValue, float maxValue);

  // A uniformly chosen element of a non-empty list.
  template <typename T>
  const T& Element(const std::vector<T>& elements) {
    return elements[static_cast<std::size_t>(Int(0, static_cast<int>(elements.size())))];
  }

 private:
  double NextDouble() { return random_.NextDouble(); }

  engine::Rng random_;
};

}  // namespace game
