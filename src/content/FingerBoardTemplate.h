#pragma once

#include <functional>
#include <memory>

namespace engine {
class GameObject;
}

namespace content {

struct Palette;

// The single-finger paintboard ("Prefabs/Paintboard3"). In its own space the finger lies along
// z, 4 units long: the fingertip at +2 (the `front` marker), the knuckle at -2 (`back`). Its
// nail sits on top at the fingertip end with its surface at y = 0.5, so a board placed at
// y = -0.5 shows it at world height 0. The walking surface (layer "Paintboard") is flat at the
// nail's height from the fingertip over the whole nail, then ramps 0.35 down to the knuckle: a
// hop taken off there lands on the next nail's first 0.35. The nail carries a 100 x 100 paint
// layer whose counter has a mask of exactly 10000 texels. Builds the meshes once; the returned
// function makes a fresh tree at every call.
std::function<std::unique_ptr<engine::GameObject>()> FingerBoardTemplate(const Palette& palette);

}  // namespace content
