/*
 * Queues quads on the CPU and sends them to the GPU as one indexed, blended draw. Add and AddShape
 * each append four vertices to vertices_; Flush uploads them, draws them in the order they were
 * added and empties the list. A shape's geometry travels in its vertices rather than in uniforms,
 * so plain quads and rounded shapes can share a batch. Init must succeed before the first Flush,
 * and again after Abandon.
 */
#include "platform/gl/QuadBatch.h"

#include <cstdint>

#include "platform/gl/FrameView.h"

namespace platform {

namespace {

// The attribute locations here must match the indices that Init passes to glVertexAttribPointer.
// vWorld is the untransformed position, which the fog measures from the camera.
constexpr const char* kVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec2 aLocal;
layout(location = 4) in vec4 aShape;
layout(location = 5) in vec4 aHole;
uniform mat4 uMatrix;
out vec3 vWorld;
out vec2 vUv;
out vec4 vColor;
out vec2 vLocal;
out vec4 vShape;
out vec4 vHole;
void main() {
  vWorld = aPosition;
  vUv = aUv;
  vColor = aColor;
  vLocal = aLocal;
  vShape = aShape;
  vHole = aHole;
  gl_Position = uMatrix * vec4(aPosition, 1.0);
}
)";

// A half width of 0 marks a plain quad. For a 20 by 10 shape with radius 5, the point (10, 0)
// gives q = (5, 0) and d = 0, so its alpha is halved; half a pixel further in it is full, half a
// pixel further out it is zero. Taking the maximum with the hole's negated distance cuts the hole
// out. The 0.0001 floor prevents a division by zero when both fog distances are equal.
constexpr const char* kFragment = R"(
in vec3 vWorld;
in vec2 vUv;
in vec4 vColor;
in vec2 vLocal;
in vec4 vShape;
in vec4 vHole;
uniform sampler2D uTexture;
uniform int uFog;
uniform vec3 uCameraPosition;
uniform vec3 uFogColor;
uniform vec2 uFogRange;
layout(location = 0) out vec4 oColor;
// Signed distance in pixels from a rounded box of half size `h` and corner radius `r` about
// the origin: negative inside.
float RoundedBox(vec2 p, vec2 h, float r) {
  vec2 q = abs(p) - h + r;
  return length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - r;
}
void main() {
  vec4 c = vec4(vColor.rgb, vColor.a * texture(uTexture, vUv).r);
  if (vShape.x > 0.0) {
    float d = RoundedBox(vLocal, vShape.xy, vShape.z);
    if (vHole.z > 0.0) d = max(d, -RoundedBox(vLocal - vHole.xy, vHole.zw, vShape.w));
    c.a *= clamp(0.5 - d, 0.0, 1.0);
  }
  if (uFog == 1) {
    float d = distance(uCameraPosition, vWorld);
    float f = clamp((d - uFogRange.x) / max(uFogRange.y - uFogRange.x, 0.0001), 0.0, 1.0);
    c.rgb = mix(c.rgb, uFogColor, f);
  }
  oColor = c;
}
)";

}  // namespace

// Needs the context current while names are held; after Abandon they are zero and nothing is
// deleted.
QuadBatch::~QuadBatch() {
  if (vao_ != 0) glDeleteVertexArrays(1, &vao_);
  if (vertexBuffer_ != 0) glDeleteBuffers(1, &vertexBuffer_);
  if (indexBuffer_ != 0) glDeleteBuffers(1, &indexBuffer_);
}

bool QuadBatch::Init(std::string& error) {
  if (!program_.Build("quad", kVertex, kFragment, error)) return false;
  // Filled by position, so the order must follow the fields of u_.
  u_ = {program_.Uniform("uMatrix"),   program_.Uniform("uTexture"),
        program_.Uniform("uFog"),      program_.Uniform("uCameraPosition"),
        program_.Uniform("uFogColor"), program_.Uniform("uFogRange")};
  glGenVertexArrays(1, &vao_);
  glGenBuffers(1, &vertexBuffer_);
  glGenBuffers(1, &indexBuffer_);
  glBindVertexArray(vao_);
  // Each glVertexAttribPointer call records the buffer bound at that moment, so this comes first.
  glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                        reinterpret_cast<const void*>(offsetof(Vertex, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                        reinterpret_cast<const void*>(offsetof(Vertex, uv)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                        reinterpret_cast<const void*>(offsetof(Vertex, color)));
  glEnableVertexAttribArray(3);
  glVertexAttribPointer(3, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                        reinterpret_cast<const void*>(offsetof(Vertex, local)));
  glEnableVertexAttribArray(4);
  glVertexAttribPointer(4, 4, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                        reinterpret_cast<const void*>(offsetof(Vertex, shape)));
  glEnableVertexAttribArray(5);
  glVertexAttribPointer(5, 4, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                        reinterpret_cast<const void*>(offsetof(Vertex, hole)));
  // The vertex array remembers the index buffer binding, so it is made while vao_ is bound and
  // never undone here.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
  glBindVertexArray(0);
  glBindBuffer(GL_ARRAY_BUFFER, 0);
  vertices_.reserve(4 * 256);
  return true;
}

// The names are dropped without deleting, as they died with their context. Zeroing the capacity
// makes the next Flush allocate storage for the new buffers.
void QuadBatch::Abandon() {
  program_.Abandon();
  vao_ = vertexBuffer_ = indexBuffer_ = 0;
  capacityQuads_ = 0;
}

// Local, shape and hole keep their zero defaults, which makes the shader skip the rounding.
void QuadBatch::Add(const Corners& corners, engine::Vec2 uvBottomLeft, engine::Vec2 uvTopRight,
                    const engine::Color& color) {
  const engine::Vec4 c = color.ToVec4();
  vertices_.push_back({corners[0], uvBottomLeft, c});
  vertices_.push_back({corners[1], {uvBottomLeft.x, uvTopRight.y}, c});
  vertices_.push_back({corners[2], uvTopRight, c});
  vertices_.push_back({corners[3], {uvTopRight.x, uvBottomLeft.y}, c});
}

void QuadBatch::AddShape(const Corners& corners, engine::Vec2 whiteUv, const Shape& shape,
                         engine::Vec2 fractionMin, engine::Vec2 fractionMax,
                         const engine::Color& color) {
  const engine::Vec4 c = color.ToVec4();
  const engine::Vec2 half = shape.size * 0.5f;
  // The hole's radius rides here because the hole's own four components are taken.
  const engine::Vec4 form{half.x, half.y, shape.radius, shape.holeRadius};
  const engine::Vec4 hole{shape.holeCenter, shape.holeSize * 0.5f};
  // The corners' places in the whole shape, from its centre.
  const auto local = [&](float fx, float fy) { return (engine::Vec2{fx, fy} - 0.5f) * shape.size; };
  // For a 100 by 20 shape shown from (0, 0) to (0.5, 1), local x runs from -50 to 0 and y from -10
  // to 10: the left end stays rounded and the right edge is a straight cut.
  vertices_.push_back({corners[0], whiteUv, c, local(fractionMin.x, fractionMin.y), form, hole});
  vertices_.push_back({corners[1], whiteUv, c, local(fractionMin.x, fractionMax.y), form, hole});
  vertices_.push_back({corners[2], whiteUv, c, local(fractionMax.x, fractionMax.y), form, hole});
  vertices_.push_back({corners[3], whiteUv, c, local(fractionMax.x, fractionMin.y), form, hole});
}

int QuadBatch::Flush(const engine::Mat4& matrix, GLuint texture, const FrameView* fogged,
                     bool depthTest) {
  const std::size_t quads = quadCount();
  if (quads == 0) return 0;

  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
  // Starting empty, 600 quads grow the capacity from 256 through 512 to 1024.
  if (quads > capacityQuads_) {
    // Grow to the next power of two; the index list is the same pattern for every quad.
    std::size_t capacity = capacityQuads_ == 0 ? 256 : capacityQuads_;
    while (capacity < quads) capacity *= 2;
    std::vector<std::uint32_t> indices(capacity * 6);
    for (std::size_t q = 0; q < capacity; ++q) {
      const auto base = static_cast<std::uint32_t>(q * 4);
      // Two triangles share the bottom-left to top-right diagonal; quad 1 gives 4, 5, 6, 4, 6, 7.
      const std::uint32_t quad[6] = {base, base + 1, base + 2, base, base + 2, base + 3};
      for (int i = 0; i < 6; ++i) indices[q * 6 + i] = quad[i];
    }
    // Null data only reserves storage; the vertices are copied in below on every flush.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(capacity * 4 * sizeof(Vertex)), nullptr,
                 GL_DYNAMIC_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint32_t)), indices.data(),
                 GL_STATIC_DRAW);
    capacityQuads_ = capacity;
  }
  glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(vertices_.size() * sizeof(Vertex)),
                  vertices_.data());

  program_.Use();
  GlProgram::Set(u_.matrix, matrix);
  GlProgram::Set(u_.texture, 0);
  GlProgram::Set(u_.fog, fogged && fogged->fog ? 1 : 0);
  // Without a view, the fog uniforms keep their earlier values, which the shader ignores while
  // uFog is 0.
  if (fogged != nullptr) {
    GlProgram::Set(u_.cameraPosition, fogged->cameraPosition);
    GlProgram::Set(u_.fogColor, fogged->fogColor);
    GlProgram::Set(u_.fogRange, engine::Vec2{fogged->fogStart, fogged->fogEnd});
  }
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, texture);
  if (depthTest) {
    glEnable(GL_DEPTH_TEST);
  } else {
    glDisable(GL_DEPTH_TEST);
  }
  glDepthMask(GL_FALSE);
  // Quads show from both sides, whatever their winding.
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  // Alpha has its own factors so that coverage accumulates: 0.5 over an opaque pixel stays 1,
  // where the colour factors would give 0.75.
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(quads * 6), GL_UNSIGNED_INT, nullptr);
  glDisable(GL_BLEND);
  // Depth writes must come back on, since the mask also blocks depth clears. The depth test and
  // culling stay as set above.
  glDepthMask(GL_TRUE);
  glBindVertexArray(0);
  glBindBuffer(GL_ARRAY_BUFFER, 0);
  // Clearing keeps the allocated memory for the next batch.
  vertices_.clear();
  return static_cast<int>(quads);
}

}  // namespace platform
