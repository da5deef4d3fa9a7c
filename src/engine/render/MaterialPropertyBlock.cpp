/*
 * Keeps colours in a list searched by name, each name at most once. Entries stay in first-set
 * order, which the defaulted comparison of two blocks also compares.
 */
#include "engine/render/MaterialPropertyBlock.h"

namespace engine {

void MaterialPropertyBlock::SetColor(std::string_view name, const Color& color) {
  for (auto& entry : colors_) {
    if (entry.first == name) {
      entry.second = color;
      return;
    }
  }
  colors_.emplace_back(std::string(name), color);
}

std::optional<Color> MaterialPropertyBlock::GetColor(std::string_view name) const {
  for (const auto& entry : colors_) {
    if (entry.first == name) return entry.second;
  }
  return std::nullopt;
}

}  // namespace engine
