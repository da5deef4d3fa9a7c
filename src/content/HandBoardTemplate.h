#pragma once

#include <array>
#include <functional>
#include <memory>
#include <string>

#include "engine/render/Mesh.h"

namespace engine {
class GameObject;
}

namespace content {

struct Palette;

// The meshes of the five-finger hand, made once and shared by every hand and by the paintable
// nail copies (which must carry the very mesh of the nail they replace). Nail 0 is the thumb's,
// 1 to 4 the fingers' from the pointer finger to the pinky.
struct HandMeshes {
  static constexpr int kNailCount = 5;
  std::shared_ptr<engine::Mesh> palm;
  std::array<std::shared_ptr<engine::Mesh>, kNailCount> digits;  // thumb and four fingers
  std::array<std::shared_ptr<engine::Mesh>, kNailCount> nails;

  static std::shared_ptr<const HandMeshes> Make();
};

// The five-finger paintboard ("Prefabs/FemaleHandV2"), modelled at a third of its size: the
// course builder scales it by 3. At that scale it is 4 units long, fingertips towards +z (the
// `front` marker at the middle finger's tip), the wrist at -z (`back`), the nails' surfaces at
// world height 0 when the hand stands at y = -2.5. Each finger's walking surface (layer
// "Paintboard") is flat over its nail and ramps down along the finger; the palm's surface
// carries on down to the wrist, 0.5 below the nails (the hand's nails are short, so a hop from
// there comes down on their first 0.2). Nothing between the fingers is on that layer. Nails
// 1 to 4 may be painted; the board swaps the chosen one for a paintable copy.
std::function<std::unique_ptr<engine::GameObject>()> HandBoardTemplate(
    std::shared_ptr<const HandMeshes> meshes, const Palette& palette);

// The paintable copy of hand nail `nailIndex` (1 "PointerNail", 2 "MiddleNail", 3 "IndexNail",
// 4 "PinkyNail"): the hand's nail mesh with a 100 x 100 paint layer and a counter whose mask
// is exactly 10000 texels, its root at the nail's own origin so that it can take the place of
// the hand's nail renderer.
std::function<std::unique_ptr<engine::GameObject>()> PaintableNailTemplate(
    std::shared_ptr<const HandMeshes> meshes, int nailIndex, const Palette& palette);

// The resource name of the paintable copy of nail `nailIndex` ("PointerNail" for 0, 1 and any
// other index, "MiddleNail" 2, "IndexNail" 3, "PinkyNail" 4).
std::string PaintableNailName(int nailIndex);

}  // namespace content
