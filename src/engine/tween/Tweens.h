#pragma once

// The ways to start a tween. Each tween belongs to an owner object: destroying the owner (or
// the object whose transform a tween moves) kills the tween without callbacks, and
// tween::Kill(owner) stops them all. Durations and delays are seconds of game time unless
// the tween is set to real time; positions are world units, angles degrees. Start values are
// read when a tween starts, after its delay. The default ease is OutQuad.
//
// Every function returns a Tween* (or Sequence*) that stays valid until the end of the frame in
// which the tween completes or is killed. An owner must be an object of the scene (or nullptr
// for a value tween that belongs to nothing).

#include <functional>

#include "engine/math/Math.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"

namespace engine {

class GameObject;
class Transform;

namespace tween {

// ---- Values ----
// Calls `onValue` with the eased value from `from` to `to` at every update.
Tween* Value(GameObject* owner, float from, float to, float duration,
             std::function<void(float)> onValue);
// The same, starting from what `getFrom` returns when the tween starts.
Tween* Value(GameObject* owner, std::function<float()> getFrom, float to, float duration,
             std::function<void(float)> onValue);
Tween* Value(GameObject* owner, Vec3 from, Vec3 to, float duration,
             std::function<void(const Vec3&)> onValue);
Tween* Value(GameObject* owner, std::function<Vec3()> getFrom, Vec3 to, float duration,
             std::function<void(const Vec3&)> onValue);

// ---- Transforms (owned by the transform's object) ----
// World position; the single-axis forms write that axis alone and leave the others to
// whatever else moves the object.
Tween* Move(Transform& transform, Vec3 worldTo, float duration);
Tween* MoveX(Transform& transform, float worldX, float duration);
Tween* MoveY(Transform& transform, float worldY, float duration);
Tween* MoveZ(Transform& transform, float worldZ, float duration);
// Position relative to the parent.
Tween* LocalMove(Transform& transform, Vec3 localTo, float duration);
Tween* LocalMoveX(Transform& transform, float localX, float duration);
Tween* LocalMoveY(Transform& transform, float localY, float duration);
Tween* LocalMoveZ(Transform& transform, float localZ, float duration);
Tween* Scale(Transform& transform, Vec3 localScaleTo, float duration);
// To a rotation given as Euler angles (degrees), along the shortest path from the start.
Tween* Rotate(Transform& transform, Vec3 worldEulerTo, float duration);
Tween* LocalRotate(Transform& transform, Vec3 localEulerTo, float duration);
// Turns by `degrees` about `localAxis` (the object's own axis), relative to where it starts;
// any size counts (720 turns twice). Turns of one object that overlap add up.
Tween* LocalAxisRotate(Transform& transform, Vec3 localAxis, float degrees, float duration);

// ---- Sequences ----
// An empty sequence; fill it with Append, Insert and AppendInterval in the same frame.
Sequence* NewSequence(GameObject* owner);

// ---- Stopping ----
// Kills every tween that belongs to `owner`, sequence steps included; with `complete` each
// writes its final value and runs OnComplete first. Returns how many were killed (a sequence
// counts once).
int Kill(GameObject* owner, bool complete = false);

}  // namespace tween
}  // namespace engine
