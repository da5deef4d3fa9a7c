#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/math/Math.h"
#include "platform/gl/GlProgram.h"

namespace platform {

struct FrameView;

// Coloured, textured quads gathered on the CPU and drawn in one call: particles, sprites,
// text glyphs and UI images. The texture is a coverage map (one channel, the font atlas):
// a pixel is the quad's colour with the texel as its alpha, so a solid quad points all four
// corners at a white texel. A quad may also be a rounded shape (a pill, a disc, a ring),
// whose edges are smoothed over a pixel. Drawn blended, without writing depth.
class QuadBatch {
 public:
  // Corners in the order bottom-left, top-left, top-right, bottom-right.
  using Corners = std::array<engine::Vec3, 4>;

  QuadBatch() = default;
  ~QuadBatch();
  QuadBatch(const QuadBatch&) = delete;
  QuadBatch& operator=(const QuadBatch&) = delete;

  bool Init(std::string& error);
  // Forgets the program and buffers of a context that is gone, for Init to make them again.
  void Abandon();

  // `uvBottomLeft` and `uvTopRight` are the texture coordinates at those two corners.
  void Add(const Corners& corners, engine::Vec2 uvBottomLeft, engine::Vec2 uvTopRight,
           const engine::Color& color);
  // A rounded rectangle `size` pixels across along its own axes, with corners of `radius`
  // pixels and a rounded hole (centre from the shape's centre, size and corner radius in
  // pixels; none at size 0). The quad shows the part of the shape from `fractionMin` to
  // `fractionMax` (0..1 of the whole, as a fill shows part of it), drawn at `whiteUv`.
  struct Shape {
    engine::Vec2 size{0, 0};
    float radius = 0;
    engine::Vec2 holeCenter{0, 0};
    engine::Vec2 holeSize{0, 0};
    float holeRadius = 0;
  };
  void AddShape(const Corners& corners, engine::Vec2 whiteUv, const Shape& shape,
                engine::Vec2 fractionMin, engine::Vec2 fractionMax, const engine::Color& color);
  std::size_t quadCount() const { return vertices_.size() / 4; }

  // Draws the quads added since the last flush through `matrix` (world or screen to clip
  // space) with `texture`, fading into the fog of `view` by distance when `fogged`, and
  // empties the batch. Depth is tested when `depthTest`. Returns the number of quads.
  int Flush(const engine::Mat4& matrix, GLuint texture, const FrameView* fogged, bool depthTest);

 private:
  struct Vertex {
    engine::Vec3 position;
    engine::Vec2 uv;
    engine::Vec4 color;
    engine::Vec2 local{0, 0};  // pixels from the shape's centre along its axes
    engine::Vec4 shape{0, 0, 0,
                       0};          // half width, half height, radius (0, 0: no shape), hole radius
    engine::Vec4 hole{0, 0, 0, 0};  // hole centre, half width, half height
  };

  GlProgram program_;
  GLuint vao_ = 0;
  GLuint vertexBuffer_ = 0;
  GLuint indexBuffer_ = 0;
  std::size_t capacityQuads_ = 0;  // of the GPU buffers
  std::vector<Vertex> vertices_;
  struct {
    GLint matrix, texture, fog, cameraPosition, fogColor, fogRange;
  } u_{};
};

}  // namespace platform
