#pragma once

namespace platform {

class FontAtlas;
class QuadBatch;
struct FrameView;

// The registry's world-space text labels, in the bold face: each line is characterHeight
// world units tall (times its object's scale), its left end, middle or right end at the
// object's position by its alignment, and centred on it vertically. A label that faces the
// camera lies in the camera's right and up axes; one that does not lies in its object's xy
// plane and reads from -z. Depth-tested against the meshes, fogged like them.
class WorldTextPass {
 public:
  // Returns the number of glyph quads drawn.
  int Draw(const FrameView& view, const FontAtlas& font, QuadBatch& batch);
};

}  // namespace platform
