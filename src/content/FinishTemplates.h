#pragma once

#include <functional>
#include <memory>

namespace engine {
class GameObject;
}

namespace content {

struct Palette;

// The final polish container ("Prefabs/polishContainer"): a wide glossy polish bottle drawn by
// the renderer on the root, whose own material copy the PolishViewController colours. The
// course builder stands it on the end block at (0, -0.65, Z) with scale (60, 70, 60) and Euler
// angles (-90, 90, 0), which turn its local z up; the mesh is built for exactly that
// placement: 1 unit tall with a body 1.3 in radius, the neck (0.19 in radius, narrower than the
// brush's cap) rising from y = -0.15 to 0.35, so that the brush sunk to y = -0.7 has its cap
// over the neck like a real bottle's.
std::function<std::unique_ptr<engine::GameObject>()> PolishContainerTemplate(
    const Palette& palette);

// One finish board ("Prefabs/starBoard"): a board 6 wide, 1.8 tall and 0.3 deep centred 3
// units behind (+z) the origin, so that a tower of them stands behind the bottle; one shared
// material that each board's view tints, the renderer on the root, the landing marker
// `starContainer` and the "x" label on its front face (facing -z).
std::function<std::unique_ptr<engine::GameObject>()> StarBoardTemplate(const Palette& palette);

// A star of a perfect nail ("Prefabs/Star"): a gold five-pointed star 0.15 in radius in its
// xy plane, with a StarViewController and the BetterRotationScript that spins it.
std::function<std::unique_ptr<engine::GameObject>()> StarTemplate(const Palette& palette);

// The burst where the stars land at the end of a level ("Prefabs/StarFX"): a particle system
// that plays when enabled, under an AutoReturnViewController that gives it back after 2 s.
std::function<std::unique_ptr<engine::GameObject>()> StarFxTemplate();

}  // namespace content
