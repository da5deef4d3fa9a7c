#pragma once

#include <functional>
#include <memory>

namespace engine {
class GameObject;
}

namespace content {

struct Palette;

// The level root ("Levels/Level1"): a LevelViewController and the salon scenery far below the
// course (a floor and rows of giant polish bottles), all on layer "Default".
std::function<std::unique_ptr<engine::GameObject>()> LevelTemplate(const Palette& palette);

// A platform block ("Prefabs/PlatformBlock"): a unit cube around its origin on layer
// "PlatformBlock" with a box collider, and a paintable surface on its top face (64 x 128
// texels, u across x, v along z) that its PlatformViewController clears. The course builder
// scales it to (5, 20, gap) at y = -11.3, which puts the top at y = -1.3.
std::function<std::unique_ptr<engine::GameObject>()> PlatformBlockTemplate(const Palette& palette);

// The round end block ("Prefabs/Endblock"): a cylinder of radius 0.5 spanning y from -0.0575
// to 0.9425 with its RoundblockViewController's `topPosition` at the centre of the top. Placed
// at (0, -19.5, Z) with scale (8, 20, 8), it is 8 across and its top is at world y = -0.65.
std::function<std::unique_ptr<engine::GameObject>()> EndBlockTemplate(const Palette& palette);

}  // namespace content
