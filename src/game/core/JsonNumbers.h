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

// Any JSON number within the range of float.
template <typename Json>
std::optional<float> JsonToFloat(const Json& j) {
  if (!j.is_number()) return std::nullopt;
  const double v = j.template get<double>();
  const auto largest = static_cast<double>(std::numeric_limits<float>::max());
  if (v > largest || v < -largest) return std::nullopt;
  return static_cast<float>(v);
}

}  // namespace game
