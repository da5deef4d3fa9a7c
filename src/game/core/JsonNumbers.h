#pragma once

#include <limits>
#include <optional>

namespace game {

// A float as the double whose JSON text is the float's shortest decimal form: 0.1f is written
// as 0.1, not 0.10000000149011612, and reads back as the same float.
double JsonFloat(float value);

// Strict readers of numbers in JSON that comes from outside (the preferences, the save game):
// a value of another kind, or one that does not fit, gives nothing; it is never wrapped or
// clamped. `Json` is nlohmann::json or nlohmann::ordered_json.

// A JSON integer within the range of int: not 1.5, not true, not 2^64 - 1.
template <typename Json>
std::optional<int> JsonToInt(const Json& j) {
  // Unsigned first: read as a signed number, a value above 2^63 would wrap round to a
  // negative one.
  if (j.is_number_unsigned()) {
    const auto v = j.template get<typename Json::number_unsigned_t>();
    if (v <= static_cast<typename Json::number_unsigned_t>(std::numeric_limits<int>::max())) {
      return static_cast<int>(v);
    }
  } else if (j.is_number_integer()) {
    const auto v = j.template get<typename Json::number_integer_t>();
    if (v >= std::numeric_limits<int>::min() && v <= std::numeric_limits<int>::max()) {
      return static_cast<int>(v);
    }
  }
  return std::nullopt;
}

// Any JSON number that rounds to a finite float. The edge is half a step past the largest
// float: the shortest text of that float ("3.4028235e+38", which JsonFloat writes) is a little
// above it and must still read back as it.
template <typename Json>
std::optional<float> JsonToFloat(const Json& j) {
  if (!j.is_number()) return std::nullopt;
  const double v = j.template get<double>();
  constexpr double kFirstTooLarge = 0x1.ffffffp127;  // rounds to infinity, as all above it
  if (!(v < kFirstTooLarge && v > -kFirstTooLarge)) return std::nullopt;
  return static_cast<float>(v);
}

}  // namespace game
