#pragma once

#include <functional>
#include <memory>

namespace engine {
class GameObject;
}

namespace content {

struct Palette;

// The player's nail-polish brush ("Prefabs/Player"), 1.6 tall. Its origin is the tip of the
// bristles (the game puts the origin on the surface it paints); the bristles reach up to 0.35,
// a metal ferrule follows, and the black cap that is also the handle runs from 0.56 to 1.6,
// 0.22 in radius, with a band in the polish colour. The bristles bend backwards (towards -z)
// through blend shape 0. The stars of perfect nails ring the cap 0.3 out from its axis.
//
// Root: PlayerViewController, an Animator (layer 0 "Idle", "Run" a small bob, "Pose1",
// "Pose2"; layer 1 "Upright" and "Tilted", reached by the triggers "Reset" and "Tilt"), a
// kinematic Rigidbody, a ragdoll capsule along the brush (disabled until the brush dies), a
// small kinematic sphere, and the PaintSphere. Everything is on layer "Default".
std::function<std::unique_ptr<engine::GameObject>()> BrushTemplate(const Palette& palette);

}  // namespace content
