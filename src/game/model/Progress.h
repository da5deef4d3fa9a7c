#pragma once

#include <limits>

namespace game {

// The highest level the game counts. Winning it keeps the player on it; a save game or a
// command line that names a level beyond it (or below 1) is not believed.
//
// What the level number drives, and why ten million leaves room at that level and the next:
// the course length, the slant chance and the press-mode speed stop growing by level 30, and
// with them the board count and the top multiplier 5n - 20; the look index is
// (level - 1) / rotationFrequency; the HUD shows level + 1; analytics and the trace write the
// number as text; the level seed is level * 157 + 139, which would pass the largest int from
// level 13,678,395 on; and a level turned into a float is exact up to 2^24 = 16,777,216.
inline constexpr int kMaxLevel = 10'000'000;

// A level the game can play: 1 .. kMaxLevel.
constexpr bool IsPlayableLevel(int level) { return level >= 1 && level <= kMaxLevel; }

// The level that follows a won `level`: one more, but never past kMaxLevel.
constexpr int NextLevel(int level) { return level >= kMaxLevel ? kMaxLevel : level + 1; }

// a + b held at the ends of int instead of wrapping round: coins and counters never turn
// negative however long the player plays.
constexpr int SaturatingAdd(int a, int b) {
  const long long sum = static_cast<long long>(a) + b;
  if (sum > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
  if (sum < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
  return static_cast<int>(sum);
}

}  // namespace game
