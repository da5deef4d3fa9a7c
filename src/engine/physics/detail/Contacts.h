#pragma once

#include <vector>

#include "engine/math/Math.h"
#include "engine/physics/detail/WorldShape.h"

namespace engine::detail {

// A point where a moving body touches or overlaps a static shape.
struct Contact {
  Vec3 point{0, 0, 0};   // world, midway between the two surfaces
  Vec3 normal{0, 1, 0};  // unit, from the static shape towards the body: the way out
  float depth = 0;       // overlap along the normal in world units, > 0 when overlapping
};

// Appends to `out` the contacts of a body's shape against a static shape whose depth is at
// least -margin (margin 0: touching or overlapping only). Each shape is taken apart into
// features (box corners and edges, the end points and the axis of a sphere or capsule) and
// every feature is tested against the other shape, so a box resting flat gets its four
// corners and a box tipping over an edge gets the edge.
void CollideShapes(const WorldShape& body, const WorldShape& fixed, float margin,
                   std::vector<Contact>& out);

}  // namespace engine::detail
