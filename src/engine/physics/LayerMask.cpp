/*
 * Translates between layer names and indices through one fixed compile-time table, and builds bit
 * masks from names by looking each one up with NameToLayer.
 */
#include "engine/physics/LayerMask.h"

#include <array>

#include "engine/core/Log.h"

namespace engine {

namespace {

// Index = layer; an empty name is an unnamed layer.
constexpr std::array<std::string_view, LayerMask::kLayerCount> kLayerNames = [] {
  std::array<std::string_view, LayerMask::kLayerCount> names{};
  names[0] = "Default";
  names[1] = "TransparentFX";
  names[2] = "Ignore Raycast";
  names[4] = "Water";
  names[5] = "UI";
  names[8] = "Paintboard";
  names[9] = "PlatformBlock";
  return names;
}();

}  // namespace

int LayerMask::NameToLayer(std::string_view name) {
  // Unnamed slots hold empty strings, so without this check an empty name would match layer 3, the
  // first of them.
  if (name.empty()) return -1;
  for (int layer = 0; layer < kLayerCount; ++layer) {
    if (kLayerNames[static_cast<std::size_t>(layer)] == name) return layer;
  }
  return -1;
}

std::string LayerMask::LayerToName(int layer) {
  if (layer < 0 || layer >= kLayerCount) return {};
  return std::string(kLayerNames[static_cast<std::size_t>(layer)]);
}

int LayerMask::GetMask(std::initializer_list<std::string_view> names) {
  // Built unsigned so that bit 31 can be set by a plain shift. "Default" and "Water" give 1 | 16 =
  // 17; if no name is known the mask stays 0 and selects no layer.
  unsigned mask = 0;
  for (const std::string_view name : names) {
    const int layer = NameToLayer(name);
    if (layer < 0) {
      Log::Warning("LayerMask::GetMask: no layer is named \"" + std::string(name) + "\"");
      continue;
    }
    mask |= 1u << static_cast<unsigned>(layer);
  }
  return static_cast<int>(mask);
}

}  // namespace engine
