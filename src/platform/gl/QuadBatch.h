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
// corners at a white texel. Drawn blended, without writing depth.
class QuadBatch {
 public:
  // Corners in the order bottom-left, top-left, top-right, bottom-right.
  using Corners = std::array<engine::Vec3, 4>;

  QuadBatch() = default;
  ~QuadBatch();
  QuadBatch(const QuadBatch&) = delete;
  QuadBatch& operator=(const QuadBatch&) = delete;

  bool Init(std::string& error);

  // `uvBottomLeft` and `uvTopRight` are the texture coordinates at those two corners.
  void Add(const Corners& corners, engine::Vec2 uvBottomLeft, engine::Vec2 uvTopRight,
           const engine::Color& color);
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
