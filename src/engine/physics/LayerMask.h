#pragma once

#include <concepts>
#include <initializer_list>
#include <string>
#include <string_view>

namespace engine {

// The 32 physics layers of the engine. An object's layer is GameObject::layer(), an index from
// 0 to 31; a mask has bit `1 << layer` set for every layer it selects. The named layers are
// fixed: 0 "Default", 1 "TransparentFX", 2 "Ignore Raycast", 4 "Water", 5 "UI",
// 8 "Paintboard", 9 "PlatformBlock"; the rest have no name.
class LayerMask {
 public:
  static constexpr int kLayerCount = 32;
  // Every layer.
  static constexpr int kEverything = ~0;
  // Every layer but "Ignore Raycast", for casts that name no mask.
  static constexpr int kDefaultRaycastLayers = ~(1 << 2);

  // The layer index of a layer name, or -1 when no layer has that name (names are exact,
  // case included).
  static int NameToLayer(std::string_view name);
  // The name of a layer, or the empty string for an unnamed or out-of-range layer.
  static std::string LayerToName(int layer);

  // The mask of the named layers. An unknown name adds nothing and is logged as a warning.
  template <typename... Names>
  requires(std::convertible_to<const Names&, std::string_view>&&...) static int GetMask(
      const Names&... names) {
    return GetMask({std::string_view(names)...});
  }
  static int GetMask(std::initializer_list<std::string_view> names);

  // Whether `mask` selects `layer`; false for a layer outside 0..31.
  static bool Contains(int mask, int layer) {
    return layer >= 0 && layer < kLayerCount &&
           (static_cast<unsigned>(mask) >> static_cast<unsigned>(layer) & 1u) != 0;
  }
};

}  // namespace engine
