/*
 * Builds stock meshes from parameter structs and adds a bend shape to existing ones. Sphere,
 * cylinder, capsule, cone and bottle only describe an outline from bottom to top and pass it to
 * Lathe, which sweeps it around the y axis. Plane, box, nail and star place their own vertices in
 * a MeshBuilder, join them by index and finish with Build. Nail also reads back positions it added
 * earlier, so its parts must be built in their present order. AddBend creates no mesh: it computes
 * offsets from the undeformed positions and appends them as a blend shape.
 */
#include "engine/render/Meshes.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/Log.h"
#include "engine/render/detail/MeshBuilder.h"
#include "engine/render/detail/ShapeParams.h"

// Sections: Flat shapes (plane, box); Surfaces of revolution (lathe, sphere, cylinder,
// capsule, cone, bottle); Nail and star; Blend shapes.

namespace engine {

using detail::AtLeast;
using detail::MeshBuilder;
using detail::Positive;

// ---- Flat shapes ----

std::shared_ptr<Mesh> Meshes::Plane(const PlaneParams& params) {
  const float sx = Positive(params.size.x, "Plane size x");
  // The size is two-dimensional: its y is the extent along z.
  const float sz = Positive(params.size.y, "Plane size z");
  const int nx = AtLeast(params.segmentsX, 1, "Plane segmentsX");
  const int nz = AtLeast(params.segmentsZ, 1, "Plane segmentsZ");
  MeshBuilder b;
  for (int j = 0; j <= nz; ++j) {
    for (int i = 0; i <= nx; ++i) {
      const Vec2 uv{static_cast<float>(i) / nx, static_cast<float>(j) / nz};
      // Rows run along x with nx + 1 vertices each, the layout the grid triangles are indexed by.
      // With nx = 2 and nz = 1 that is two rows of three.
      b.AddVertex({(uv.x - 0.5f) * sx, 0, (uv.y - 0.5f) * sz}, {0, 1, 0}, uv);
    }
  }
  b.AddGridTriangles(nx, nz);
  return b.Build("Plane");
}

std::shared_ptr<Mesh> Meshes::Box(const BoxParams& params) {
  const Vec3 half{Positive(params.size.x, "Box size x") * 0.5f,
                  Positive(params.size.y, "Box size y") * 0.5f,
                  Positive(params.size.z, "Box size z") * 0.5f};
  // Each face: its normal and two in-face axes with u x v = normal (counter-clockwise).
  struct Face {
    Vec3 n, u, v;
  };
  // Four vertices per face rather than eight shared corners, so that each face keeps a flat normal
  // and its own part of the texture.
  static const Face kFaces[6] = {
      {{1, 0, 0}, {0, 0, -1}, {0, 1, 0}}, {{-1, 0, 0}, {0, 0, 1}, {0, 1, 0}},
      {{0, 1, 0}, {1, 0, 0}, {0, 0, -1}}, {{0, -1, 0}, {1, 0, 0}, {0, 0, 1}},
      {{0, 0, 1}, {1, 0, 0}, {0, 1, 0}},  {{0, 0, -1}, {-1, 0, 0}, {0, 1, 0}},
  };
  static const Vec2 kCorners[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  MeshBuilder b;
  for (int f = 0; f < 6; ++f) {
    const Face& face = kFaces[f];
    // The faces fill a texture grid of three columns and two rows. Face 4 lands in cell (1, 1), so
    // its u runs from 1/3 to 2/3 and its v from 1/2 to 1.
    const Vec2 cell{static_cast<float>(f % 3), static_cast<float>(f / 3)};
    std::uint32_t first = 0;
    for (int c = 0; c < 4; ++c) {
      const Vec2 s = kCorners[c];
      // Turns corner values 0 and 1 into -1 and 1 along the face axes, then scales by the half
      // size. Corner 0 of the first face becomes (half.x, -half.y, half.z).
      const Vec3 p = (face.n + (s.x * 2 - 1) * face.u + (s.y * 2 - 1) * face.v) * half;
      const Vec2 uv{(cell.x + s.x) / 3.0f, (cell.y + s.y) / 2.0f};
      const std::uint32_t index = b.AddVertex(p, face.n, uv);
      if (c == 0) first = index;
    }
    b.AddTriangle(first, first + 1, first + 2);
    b.AddTriangle(first, first + 2, first + 3);
  }
  return b.Build("Box");
}

// ---- Surfaces of revolution ----

std::shared_ptr<Mesh> Meshes::Lathe(std::span<const LathePoint> outline, int segments,
                                    std::string name) {
  if (outline.size() < 2) {
    Log::Warning("Lathe '" + name + "' needs at least two outline points; the mesh is empty");
    return std::make_shared<Mesh>(std::move(name));
  }
  segments = AtLeast(segments, 3, "Lathe segments");
  const std::size_t count = outline.size();

  // Outward normal of each outline segment (the outline runs bottom to top, so the outside
  // is on its right) and the length along the outline for v.
  std::vector<Vec2> segmentNormal(count - 1);
  std::vector<float> along(count, 0.0f);
  for (std::size_t s = 0; s + 1 < count; ++s) {
    const Vec2 d{outline[s + 1].radius - outline[s].radius, outline[s + 1].y - outline[s].y};
    const float len = glm::length(d);
    // A wall going straight up has d = (0, h) and gets (1, 0), pointing outward; a bottom cap
    // going out from the axis has d = (r, 0) and gets (0, -1). Two equal points have no direction,
    // so a fixed one avoids dividing by zero.
    segmentNormal[s] = len > 1e-9f ? Vec2{d.y, -d.x} / len : Vec2{1, 0};
    along[s + 1] = along[s] + len;
  }
  // Keeps v finite when all the points coincide.
  const float total = along.back() > 0 ? along.back() : 1.0f;

  struct Row {
    float radius, y, v;
    Vec2 normal;
  };
  std::vector<Row> rows;
  // The row that the segment ending at a point uses, and the row that the segment starting there
  // uses. They differ only at a sharp point, which gets two rows in the same place with different
  // normals.
  std::vector<std::size_t> lower(count), upper(count);
  for (std::size_t k = 0; k < count; ++k) {
    const LathePoint& p = outline[k];
    const float v = along[k] / total;
    const float radius = std::max(p.radius, 0.0f);
    // The first and last points have just one segment, so sharpness means nothing there and they
    // take the smooth path below.
    if (p.sharp && k > 0 && k + 1 < count) {
      lower[k] = rows.size();
      rows.push_back({radius, p.y, v, segmentNormal[k - 1]});
      upper[k] = rows.size();
      rows.push_back({radius, p.y, v, segmentNormal[k]});
      continue;
    }
    Vec2 n = p.normal;
    // A normal of about zero length means none was given: average the neighbouring segments'
    // normals. If those cancel out, as where the outline doubles back, use a single segment's
    // normal so that normalize never gets a zero vector.
    if (glm::length(n) < 1e-9f) {
      n = Vec2{0, 0};
      if (k > 0) n += segmentNormal[k - 1];
      if (k + 1 < count) n += segmentNormal[k];
      if (glm::length(n) < 1e-9f) n = k > 0 ? segmentNormal[k - 1] : segmentNormal[k];
    }
    lower[k] = upper[k] = rows.size();
    rows.push_back({radius, p.y, v, glm::normalize(n)});
  }

  MeshBuilder b;
  const int ring = segments + 1;  // the seam is duplicated so u can run from 0 to 1
  for (const Row& row : rows) {
    for (int j = 0; j <= segments; ++j) {
      const float u = static_cast<float>(j) / segments;
      const float a = u * 2.0f * math::kPi;
      // The last column takes the exact values of angle 0. The rounded cosine and sine of a full
      // turn could leave a hairline gap at the seam.
      const float c = j == segments ? 1.0f : std::cos(a);
      const float s = j == segments ? 0.0f : std::sin(a);
      b.AddVertex({row.radius * c, row.y, row.radius * s},
                  {row.normal.x * c, row.normal.y, row.normal.x * s}, {u, row.v});
    }
  }
  constexpr float kOnAxis = 1e-7f;
  for (std::size_t s = 0; s + 1 < count; ++s) {
    // A cylinder's four points make six rows, as its two rims are sharp. Its wall, segment 1,
    // joins rows 2 and 3, while the caps use rows 0 and 1, and 4 and 5.
    const Row& ra = rows[upper[s]];
    const Row& rb = rows[lower[s + 1]];
    if (std::abs(ra.radius - rb.radius) < kOnAxis && std::abs(ra.y - rb.y) < kOnAxis) continue;
    // Each row holds `ring` vertices, so a row number times `ring` is the index of its first
    // vertex.
    const auto a = static_cast<std::uint32_t>(upper[s] * ring);
    const auto c = static_cast<std::uint32_t>(lower[s + 1] * ring);
    for (std::uint32_t j = 0; j < static_cast<std::uint32_t>(segments); ++j) {
      // On the axis one triangle of each quad collapses to a line; leave it out.
      if (ra.radius > kOnAxis) b.AddTriangle(a + j, c + j, a + j + 1);
      if (rb.radius > kOnAxis) b.AddTriangle(a + j + 1, c + j, c + j + 1);
    }
  }
  return b.Build(std::move(name));
}

std::shared_ptr<Mesh> Meshes::Sphere(const SphereParams& params) {
  const float r = Positive(params.radius, "Sphere radius");
  const int rings = AtLeast(params.rings, 3, "Sphere rings");
  std::vector<LathePoint> outline;
  for (int k = 0; k <= rings; ++k) {
    const float phi = (-90.0f + 180.0f * k / rings) * math::kDegToRad;
    // The poles get an exact zero radius. The cosine of 90 degrees rounds to a tiny nonzero number
    // which, times a large radius, could pass Lathe's on-axis test and leave sliver triangles.
    const bool pole = k == 0 || k == rings;
    const Vec2 n{pole ? 0.0f : std::cos(phi), std::sin(phi)};
    // The exact radial normal is passed along, so shading does not depend on how coarse the
    // outline is.
    outline.push_back({pole ? 0.0f : r * n.x, r * n.y, false, n});
  }
  return Lathe(outline, params.segments, "Sphere");
}

std::shared_ptr<Mesh> Meshes::Cylinder(const CylinderParams& params) {
  const float r = Positive(params.radius, "Cylinder radius");
  const float h = Positive(params.height, "Cylinder height") * 0.5f;
  // The sharp rims separate wall from caps: the wall's normals stay horizontal and the caps'
  // vertical.
  const LathePoint outline[] = {{0, -h}, {r, -h, true}, {r, h, true}, {0, h}};
  return Lathe(outline, params.segments, "Cylinder");
}

std::shared_ptr<Mesh> Meshes::Capsule(const CapsuleParams& params) {
  const float r = Positive(params.radius, "Capsule radius");
  const int rings = AtLeast(params.capRings, 2, "Capsule capRings");
  // A capsule shorter than its two hemispheres is a sphere.
  const float straight = std::max(0.0f, Positive(params.height, "Capsule height") * 0.5f - r);
  std::vector<LathePoint> outline;
  // Two quarter arcs, the lower one from pole to equator and the upper one from equator to pole.
  // The wall is simply the outline segment between the two equators. Height 2 with radius 0.5 puts
  // the arc centres at -0.5 and 0.5.
  for (int half = 0; half < 2; ++half) {
    const float centre = half == 0 ? -straight : straight;
    for (int k = 0; k <= rings; ++k) {
      if (half == 1 && k == 0 && straight == 0.0f) continue;  // the equator is shared
      const float deg = half == 0 ? -90.0f + 90.0f * k / rings : 90.0f * k / rings;
      const float phi = deg * math::kDegToRad;
      const bool pole = (half == 0 && k == 0) || (half == 1 && k == rings);
      const Vec2 n{pole ? 0.0f : std::cos(phi), std::sin(phi)};
      outline.push_back({pole ? 0.0f : r * n.x, centre + r * n.y, false, n});
    }
  }
  return Lathe(outline, params.segments, "Capsule");
}

std::shared_ptr<Mesh> Meshes::Cone(const ConeParams& params) {
  const float r = Positive(params.radius, "Cone radius");
  const float h = Positive(params.height, "Cone height") * 0.5f;
  // The apex is an end point, so it takes the slope's normal: radius 0.5 and height 1 give about
  // (0.89, 0.45).
  const LathePoint outline[] = {{0, -h}, {r, -h, true}, {0, h}};
  return Lathe(outline, params.segments, "Cone");
}

std::shared_ptr<Mesh> Meshes::Bottle(const BottleParams& params) {
  const float body = Positive(params.bodyRadius, "Bottle bodyRadius");
  const float bodyH = Positive(params.bodyHeight, "Bottle bodyHeight");
  const float shoulderH = Positive(params.shoulderHeight, "Bottle shoulderHeight");
  float neck = Positive(params.neckRadius, "Bottle neckRadius");
  if (neck > body) {
    Log::Warning("Bottle neckRadius is wider than the body; using the body radius");
    neck = body;
  }
  const float neckH = Positive(params.neckHeight, "Bottle neckHeight");
  // At most half the body's radius or height, so the rounding leaves some flat floor and some
  // straight wall.
  const float edge = std::clamp(params.edgeRadius, 0.0f, std::min(body, bodyH) * 0.5f);

  std::vector<LathePoint> outline;
  // Unlike the centred shapes, the bottle stands on y = 0.
  outline.push_back({0, 0});
  // Rounded bottom edge: a quarter circle from the floor up to the side wall.
  constexpr int kEdgeSteps = 4;
  if (edge > 0) {
    // The arc starts at (body - edge, 0) facing down and ends at (body, edge) facing outward, so
    // it continues the floor and the wall smoothly.
    for (int k = 0; k <= kEdgeSteps; ++k) {
      const float a = (-90.0f + 90.0f * k / kEdgeSteps) * math::kDegToRad;
      outline.push_back({body - edge + edge * std::cos(a),
                         edge + edge * std::sin(a),
                         false,
                         {std::cos(a), std::sin(a)}});
    }
  } else {
    outline.push_back({body, 0, true});
  }
  // Body up to the shoulder, then a smoothstep narrowing whose ends are vertical, so body
  // and neck meet it without a crease.
  constexpr int kShoulderSteps = 8;
  // Step 0 also closes the body wall at bodyH, and step 8 starts the neck. Halfway, s is 0.5: a
  // body of 0.4 and a neck of 0.1 give radius 0.25.
  for (int k = 0; k <= kShoulderSteps; ++k) {
    const float t = static_cast<float>(k) / kShoulderSteps;
    const float s = t * t * (3 - 2 * t);
    outline.push_back({body + (neck - body) * s, bodyH + shoulderH * t});
  }
  const float top = bodyH + shoulderH + neckH;
  outline.push_back({neck, top, true});
  outline.push_back({0, top});
  return Lathe(outline, params.segments, "Bottle");
}

// ---- Nail and star ----

namespace {

// Maps a point of the plate's bounding rectangle onto the rounded rectangle: each corner
// square is squeezed onto a quarter disc (elliptical grid mapping), the rest stays where it is.
// Both edges of a corner square stay fixed, so the map is continuous across the plate.
Vec2 RoundCorner(const Vec2& p, const Vec2& half, float r) {
  const Vec2 inner = half - Vec2{r, r};
  const float ax = std::abs(p.x) - inner.x;
  const float az = std::abs(p.y) - inner.y;
  // Points outside the corner squares return here; testing r first also keeps the divisions below
  // from dividing by zero.
  if (r <= 0 || ax <= 0 || az <= 0) return p;
  const float a = ax / r, b = az / r;
  // The outermost corner, a = b = 1, moves to about (0.71, 0.71), which lies on the unit circle.
  // Where b is 0, a stays unchanged, so the square meets the rest of the plate without a step.
  const float ma = a * std::sqrt(std::max(0.0f, 1 - b * b * 0.5f));
  const float mb = b * std::sqrt(std::max(0.0f, 1 - a * a * 0.5f));
  return {std::copysign(inner.x + ma * r, p.x), std::copysign(inner.y + mb * r, p.y)};
}

}  // namespace

std::shared_ptr<Mesh> Meshes::Nail(const NailParams& params) {
  const Vec2 half{Positive(params.width, "Nail width") * 0.5f,
                  Positive(params.length, "Nail length") * 0.5f};
  const float thickness = Positive(params.thickness, "Nail thickness");
  const float dome = std::max(0.0f, params.dome);
  // A radius above the shorter half side would make the corner squares overlap.
  const float corner = std::clamp(params.cornerRadius, 0.0f, std::min(half.x, half.y));
  const int nx = AtLeast(params.segmentsX, 2, "Nail segmentsX");
  const int nz = AtLeast(params.segmentsZ, 2, "Nail segmentsZ");
  // The top is arched across the width only: thickness + dome on the centre line, falling to
  // thickness at the side edges. Thickness 0.1 and dome 0.2 give 0.25 halfway out.
  const auto height = [&](float x) {
    const float t = x / half.x;
    return thickness + dome * (1 - t * t);
  };

  MeshBuilder b;
  // Top: the UV grid laid onto the rounded outline, so the UV square maps onto it whole.
  for (int j = 0; j <= nz; ++j) {
    for (int i = 0; i <= nx; ++i) {
      const Vec2 uv{static_cast<float>(i) / nx, static_cast<float>(j) / nz};
      const Vec2 q = RoundCorner({(uv.x * 2 - 1) * half.x, (uv.y * 2 - 1) * half.y}, half, corner);
      // The slope of height() is -2 * dome * x / half.x², and a surface with that slope has the
      // normal (-slope, 1, 0). It must change along with height().
      const Vec3 normal = glm::normalize(Vec3{2 * dome * q.x / (half.x * half.x), 1, 0});
      b.AddVertex({q.x, height(q.x), q.y}, normal, uv);
    }
  }
  b.AddGridTriangles(nx, nz);

  // The border of the grid, once around.
  const auto at = [nx](int i, int j) { return static_cast<std::uint32_t>(j * (nx + 1) + i); };
  std::vector<std::uint32_t> border;
  // Each side leaves out its last corner, which the next side starts with, so no vertex repeats. A
  // 2 by 2 grid gives 8 entries.
  for (int i = 0; i < nx; ++i) border.push_back(at(i, 0));
  for (int j = 0; j < nz; ++j) border.push_back(at(nx, j));
  for (int i = nx; i > 0; --i) border.push_back(at(i, nz));
  for (int j = nz; j > 0; --j) border.push_back(at(0, j));
  const std::size_t n = border.size();

  // Rim: a vertical wall under the border. Its UVs repeat the border's, so it covers no area
  // of the texture and shows the edge texels.
  std::vector<Vec3> rimNormal(n);
  for (std::size_t k = 0; k < n; ++k) {
    const Vec3 p = b.position(border[k]);
    // The direction between the two neighbours approximates the border's tangent at this vertex.
    // Adding n before subtracting 1 keeps the unsigned index from wrapping at k = 0.
    const Vec3 t = b.position(border[(k + 1) % n]) - b.position(border[(k + n - 1) % n]);
    Vec3 out = glm::normalize(Vec3{t.z, 0, -t.x});
    // The plate is convex around the origin, so an outward normal never points against the
    // vertex's own position; this fixes the sign whichever way the border runs.
    if (glm::dot(out, Vec3{p.x, 0, p.z}) < 0) out = -out;
    rimNormal[k] = out;
  }
  const std::uint32_t rimStart = b.vertexCount();
  for (std::size_t k = 0; k < n; ++k) {
    const Vec3 p = b.position(border[k]);
    // Recovers column and row from the grid index: with nx = 4, index 9 is column 4 of row 1, so u
    // is 1.
    const Vec2 uv{static_cast<float>(border[k] % (nx + 1)) / nx,
                  static_cast<float>(border[k] / (nx + 1)) / nz};
    // New vertices, not the grid's own, since the wall needs horizontal normals. They go in pairs,
    // top then bottom, which is why the quads below step by 2.
    b.AddVertex(p, rimNormal[k], uv);
    b.AddVertex({p.x, 0, p.z}, rimNormal[k], uv);
  }
  for (std::size_t k = 0; k < n; ++k) {
    const auto top0 = static_cast<std::uint32_t>(rimStart + 2 * k);
    const auto top1 = static_cast<std::uint32_t>(rimStart + 2 * ((k + 1) % n));
    const Vec3 out = rimNormal[k] + rimNormal[(k + 1) % n];
    b.AddTriangleFacing(top0, top0 + 1, top1, out);
    b.AddTriangleFacing(top1, top0 + 1, top1 + 1, out);
  }

  // Underside: a flat fan, every vertex on one UV spot.
  const Vec3 down{0, -1, 0};
  // Saved before adding the centre, so the border copies start at centre + 1. A fan from the
  // origin covers the whole underside because the outline is convex around it.
  const std::uint32_t centre = b.vertexCount();
  b.AddVertex({0, 0, 0}, down, {0.5f, 0.5f});
  for (std::size_t k = 0; k < n; ++k) {
    const Vec3 p = b.position(border[k]);
    b.AddVertex({p.x, 0, p.z}, down, {0.5f, 0.5f});
  }
  for (std::size_t k = 0; k < n; ++k) {
    b.AddTriangleFacing(centre, static_cast<std::uint32_t>(centre + 1 + k),
                        static_cast<std::uint32_t>(centre + 1 + (k + 1) % n), down);
  }
  return b.Build("Nail");
}

std::shared_ptr<Mesh> Meshes::Star(const StarParams& params) {
  const float outer = Positive(params.outerRadius, "Star outerRadius");
  float inner = Positive(params.innerRadius, "Star innerRadius");
  if (inner >= outer) {
    Log::Warning("Star innerRadius must be below outerRadius; using half of it");
    inner = outer * 0.5f;
  }
  const float halfDepth = Positive(params.depth, "Star depth") * 0.5f;
  constexpr int kCorners = 10;  // five points and the five notches between them
  Vec2 outline[kCorners];
  for (int k = 0; k < kCorners; ++k) {
    // Starts at 90 degrees so that the first tip points straight up. Even corners are tips and odd
    // ones notches; corner 5, at 270 degrees, is the notch at the bottom.
    const float a = (90.0f + 36.0f * k) * math::kDegToRad;
    const float r = k % 2 == 0 ? outer : inner;
    outline[k] = {r * std::cos(a), r * std::sin(a)};
  }

  MeshBuilder b;
  // Front and back have separate centres and outlines, 11 vertices each, because their normals are
  // opposite. The notches are inside the points, but the centre still sees the whole outline, so a
  // simple fan fills it.
  for (const float side : {1.0f, -1.0f}) {
    const Vec3 normal{0, 0, side};
    const std::uint32_t centre = b.AddVertex({0, 0, side * halfDepth}, normal, {0.5f, 0.5f});
    for (const Vec2& p : outline) {
      // The back is mirrored in u so that the star reads the same from behind.
      b.AddVertex({p.x, p.y, side * halfDepth}, normal,
                  {0.5f + side * p.x / (2 * outer), 0.5f + p.y / (2 * outer)});
    }
    for (std::uint32_t k = 0; k < kCorners; ++k) {
      b.AddTriangleFacing(centre, centre + 1 + k, centre + 1 + (k + 1) % kCorners, normal);
    }
  }
  // Every side wall has four vertices of its own, which keeps the edges hard. Around the star u
  // goes from 0 to 1, and v goes from the back to the front.
  for (int k = 0; k < kCorners; ++k) {
    const Vec2 p0 = outline[k];
    const Vec2 p1 = outline[(k + 1) % kCorners];
    const Vec2 e = p1 - p0;
    // The outline runs counter-clockwise, so the outside is on its right.
    const Vec3 out = glm::normalize(Vec3{e.y, -e.x, 0});
    const float u0 = static_cast<float>(k) / kCorners;
    const float u1 = static_cast<float>(k + 1) / kCorners;
    const std::uint32_t a = b.AddVertex({p0.x, p0.y, -halfDepth}, out, {u0, 0});
    const std::uint32_t c = b.AddVertex({p1.x, p1.y, -halfDepth}, out, {u1, 0});
    const std::uint32_t d = b.AddVertex({p1.x, p1.y, halfDepth}, out, {u1, 1});
    const std::uint32_t f = b.AddVertex({p0.x, p0.y, halfDepth}, out, {u0, 1});
    b.AddTriangleFacing(a, c, d, out);
    b.AddTriangleFacing(a, d, f, out);
  }
  return b.Build("Star");
}

// ---- Blend shapes ----

int Meshes::AddBend(Mesh& mesh, const BendParams& params) {
  const float length = Positive(params.length, "Bend length");
  const float angle = params.angle * math::kDegToRad;
  const std::vector<Vec3>& positions = mesh.positions();
  const std::vector<Vec3>& normals = mesh.normals();
  BlendShape shape;
  shape.name = params.name;
  shape.deltaPositions.assign(positions.size(), Vec3{0, 0, 0});
  if (!normals.empty()) shape.deltaNormals.assign(normals.size(), Vec3{0, 0, 0});
  // Dividing by an angle near zero would give a huge radius. The shape is still added, with zero
  // offsets, so the returned index is valid.
  if (std::abs(angle) > 1e-6f) {
    // A negative angle gives a negative radius, which bends the mesh towards -z instead of +z with
    // the same formulas.
    const float radius = length / angle;  // of the arc the bent part follows
    for (std::size_t i = 0; i < positions.size(); ++i) {
      const Vec3& p = positions[i];
      const float s = p.y - params.baseY;
      // Everything at or below baseY stays put. At s = 0 the bend gives back the original point,
      // so the two parts join without a step.
      if (s <= 0) continue;
      // Only `length` follows the arc; what lies beyond it continues straight along the final
      // tangent.
      const float onArc = std::min(s, length);
      const float theta = onArc / radius;
      const float c = std::cos(theta), sn = std::sin(theta);
      // With length 1 and a 90 degree angle the radius is about 0.64. The end of the arc then lies
      // 0.64 above baseY and 0.64 along z, and what pointed up now points along +z.
      const Vec3 spine{0, params.baseY + radius * sn, radius * (1 - c)};
      const Vec3 tangent{0, c, sn};
      const Vec3 side{0, -sn, c};
      const Vec3 bent = Vec3{p.x, 0, 0} + spine + (s - onArc) * tangent + p.z * side;
      // Offsets are scaled linearly by the shape's weight, so at half weight a vertex sits midway
      // on a straight line to its bent place, not on the arc.
      shape.deltaPositions[i] = bent - p;
      if (i < normals.size()) {
        const Vec3& n = normals[i];
        // The normal turns by the same angle about the x axis: an upward one becomes the tangent
        // (0, c, sn).
        shape.deltaNormals[i] = Vec3{n.x, n.y * c - n.z * sn, n.y * sn + n.z * c} - n;
      }
    }
  }
  mesh.AddBlendShape(std::move(shape));
  return static_cast<int>(mesh.blendShapes().size()) - 1;
}

}  // namespace engine
