#pragma once

namespace platform {

class FontAtlas;
class QuadBatch;
struct FrameView;

// Flat, unlit quads in the world: sprites (in their object's xy plane, `size` world units,
// centred on the object) and the live particles of every particle system (squares of the
// particle's size facing the camera, in the particle's fading colour). Depth-tested against
// the meshes, blended, fogged like them.
class BillboardPass {
 public:
  // Returns the number of quads drawn.
  int Draw(const FrameView& view, const FontAtlas& font, QuadBatch& batch);
};

}  // namespace platform
