#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/math/Math.h"

namespace engine {

// Per-renderer values that override those of the renderer's material without touching the
// material, so renderers that share one material can still differ. Colours by property name;
// "_Color" (kColor) overrides the material's colour.
class MaterialPropertyBlock {
 public:
  static constexpr std::string_view kColor = "_Color";

  void SetColor(std::string_view name, const Color& color);
  // The colour stored under `name`, if any.
  std::optional<Color> GetColor(std::string_view name) const;
  bool HasColor(std::string_view name) const { return GetColor(name).has_value(); }
  bool isEmpty() const { return colors_.empty(); }
  void Clear() { colors_.clear(); }

  friend bool operator==(const MaterialPropertyBlock&, const MaterialPropertyBlock&) = default;

 private:
  std::vector<std::pair<std::string, Color>> colors_;
};

}  // namespace engine
