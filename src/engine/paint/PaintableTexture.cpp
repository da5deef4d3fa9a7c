/*
 * Owns a texture and tracks which surface points of a mesh have been painted. Prepare builds or
 * refreshes the texel layout, resets the paint state indexed by it and puts the texture on the
 * renderer. PaintWithinSphere then moves the sphere into local space, hands the stroke to the
 * kernel and passes the newly painted texels to the counters. painted_ and cellSettled_ match the
 * current layout in size and order, so they must be replaced with it, and a mesh change therefore
 * loses the existing paint.
 */
#include "engine/paint/PaintableTexture.h"

#include <algorithm>
#include <cmath>
#include <span>

#include "engine/app/Engine.h"
#include "engine/core/Log.h"
#include "engine/paint/ChangeCounter.h"
#include "engine/paint/PaintRegistry.h"
#include "engine/paint/detail/PaintKernel.h"
#include "engine/paint/detail/TexelLayout.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"

namespace engine {

PaintableTexture::PaintableTexture() : PaintableTexture(Options{}) {}

PaintableTexture::PaintableTexture(Options options)
    : texture_(std::make_shared<Texture2D>(options.width, options.height)),
      baseColor_(options.baseColor) {
  texture_->SetName("PaintableTexture");
  if (baseColor_) texture_->Fill(Rgba8::FromColor(*baseColor_));
}

PaintableTexture::~PaintableTexture() {
  if (PaintRegistry* registry = Engine::Find<PaintRegistry>()) registry->Remove(*this);
  // Counters hold a plain pointer to this texture and must drop it before it dies.
  for (ChangeCounter* counter : counters_) counter->TextureGone();
}

Color PaintableTexture::baseColor() const { return baseColor_ ? *baseColor_ : resolvedBase_; }

// Only stores the colour; the texels take it at the next Clear or layout rebuild.
void PaintableTexture::SetBaseColor(const Color& color) { baseColor_ = color; }

// Runs again on each use, so a mesh or material swapped after Awake is noticed at the next call.
// Repeated calls with an unchanged mesh leave the paint untouched.
bool PaintableTexture::Prepare() const {
  MeshRenderer* renderer = gameObject() ? gameObject()->GetComponent<MeshRenderer>() : nullptr;
  const Mesh* mesh = renderer ? renderer->mesh().get() : nullptr;
  if (mesh == nullptr) {
    if (!warned_) {
      warned_ = true;
      Log::Warning("PaintableTexture on " +
                   (gameObject() ? gameObject()->name() : std::string("a detached component")) +
                   " has no MeshRenderer with a mesh: nothing can be painted there");
    }
    if (layout_) {
      layout_.reset();
      painted_.clear();
      cellSettled_.clear();
      paintedCount_ = 0;
      for (ChangeCounter* counter : counters_) counter->Recount();
    }
    return false;
  }

  if (!layout_ || mesh->id() != meshId_ || mesh->version() != meshVersion_) {
    // The unpainted look comes from the material, read before it is turned white below.
    if (!layout_ && !baseColor_) {
      // Reached only while there is no layout. A rebuild for a changed mesh keeps the stored
      // colour, since the material has been turned white by then.
      const auto& material = renderer->sharedMaterial();
      resolvedBase_ = material ? material->color() : Color::White();
    }
    PaintRegistry* registry = Engine::TryCurrent() ? &Engine::Get<PaintRegistry>() : nullptr;
    layout_ = registry ? registry->Layout(*mesh, width(), height())
                       : detail::TexelLayout::Build(*mesh, width(), height());
    meshId_ = mesh->id();
    meshVersion_ = mesh->version();
    painted_.assign(layout_->size(), 0);
    cellSettled_.assign(layout_->cellCount(), 0);
    paintedCount_ = 0;
    // The cached world box came from the old layout, so World must work it out again even if the
    // transform has not moved.
    world_.version = 0;
    texture_->Fill(Rgba8::FromColor(baseColor()));
    // Comes last, because Recount reads the new layout and painted_.
    for (ChangeCounter* counter : counters_) counter->Recount();
  }

  const auto& shown = renderer->sharedMaterial();
  // Checked even when the layout is current, since the renderer may have been given another
  // material in the meantime.
  if (!renderer->hasOwnMaterial() || shown->texture() != texture_.get()) {
    Material* own = renderer->material();
    own->SetTexture(texture_);
    own->SetColor(Color::White());
  }
  return true;
}

const PaintableTexture::WorldCache& PaintableTexture::World() const {
  const std::uint64_t version = transform().worldVersion();
  if (world_.version == version) return world_;
  world_.version = version;
  const Mat4& m = transform().localToWorldMatrix();
  world_.linear = glm::mat3(m);
  world_.translation = Vec3(m[3]);
  // A scale of zero along an axis makes the determinant zero and the matrix impossible to invert;
  // such an object takes no paint.
  world_.valid = std::abs(glm::determinant(world_.linear)) > 1e-12f;
  world_.inverse = world_.valid ? glm::inverse(world_.linear) : glm::mat3(1.0f);
  if (layout_ && !layout_->empty()) {
    const Bounds& local = layout_->bounds();
    world_.bounds = Bounds::Transformed(m, local.center, local.size());
  } else {
    world_.bounds = Bounds(world_.translation, Vec3{0, 0, 0});
  }
  return world_;
}

void PaintableTexture::Clear() {
  Prepare();
  texture_->Fill(Rgba8::FromColor(baseColor()));
  std::fill(painted_.begin(), painted_.end(), 0);
  // Must be reset together with painted_: a cell still marked settled would be skipped by the next
  // covering stroke of that colour and stay unpainted.
  std::fill(cellSettled_.begin(), cellSettled_.end(), 0);
  paintedCount_ = 0;
  for (ChangeCounter* counter : counters_) counter->Cleared();
}

int PaintableTexture::paintableTexelCount() const {
  Prepare();
  return layout_ ? static_cast<int>(layout_->size()) : 0;
}

int PaintableTexture::paintedTexelCount() const {
  Prepare();
  return paintedCount_;
}

std::int32_t PaintableTexture::PointOfTexel(int x, int y) const {
  if (!Prepare() || x < 0 || y < 0 || x >= width() || y >= height()) return -1;
  return layout_->pointOfTexel()[static_cast<std::size_t>(y) * width() + x];
}

bool PaintableTexture::IsPainted(int x, int y) const {
  const std::int32_t point = PointOfTexel(x, y);
  return point >= 0 && painted_[point] != 0;
}

std::optional<Vec3> PaintableTexture::SurfacePoint(int x, int y) const {
  const std::int32_t point = PointOfTexel(x, y);
  if (point < 0) return std::nullopt;
  return layout_->point(static_cast<std::size_t>(point));
}

Bounds PaintableTexture::worldBounds() const {
  Prepare();
  return World().bounds;
}

int PaintableTexture::PaintWithinSphere(const Vec3& center, float radius, const Color& color,
                                        float strength) {
  if (!(radius > 0) || !(strength > 0)) return 0;
  const float r2 = radius * radius;
  // Broad phase: the sphere against the world box of the surface points. It runs before
  // Prepare (which looks up the renderer) when a layout exists, since most textures of a
  // course are far from the brush.
  const auto misses = [&](const WorldCache& w) {
    // The gap runs from the centre to the nearest point of the box and is zero inside it. With a
    // box from 0 to 1 in x and a centre at 3, its x is -2.
    const Vec3 gap = glm::clamp(center, w.bounds.min(), w.bounds.max()) - center;
    return !w.valid || glm::dot(gap, gap) > r2;
  };
  if (layout_ && misses(World())) return 0;
  if (!Prepare()) return 0;
  // Prepare may have rebuilt the layout, and with it the box, so the test runs again.
  const WorldCache& world = World();
  if (misses(world)) return 0;

  // In local space the sphere is an ellipsoid: d is inside when |linear * d| <= radius. Its
  // local box has half-extents radius * |row i of the inverse|.
  detail::PaintStroke stroke;
  const glm::mat3& m = world.linear;
  for (int row = 0; row < 3; ++row) {
    // GLM indexes by column first, while the kernel reads the nine floats row by row.
    for (int col = 0; col < 3; ++col) stroke.linear[row * 3 + col] = m[col][row];
  }
  stroke.stretch = detail::StretchBound(stroke.linear);
  stroke.center = world.inverse * (center - world.translation);
  // With a scale of 2 along x and no rotation, row 0 of the inverse has length 0.5, so a world
  // radius of 1 reaches 0.5 in local x.
  for (int i = 0; i < 3; ++i) {
    stroke.reach[i] =
        radius * glm::length(Vec3{world.inverse[0][i], world.inverse[1][i], world.inverse[2][i]});
  }
  stroke.radius = radius;
  stroke.paint = Rgba8::FromColor(color);
  stroke.strength = std::min(strength, 1.0f);

  // The texels a stroke paints for the first time: a slot per point of the largest layout
  // painted so far, one list for every paintable (a stroke is over before the next begins).
  thread_local std::vector<std::uint32_t> fresh;
  // The list only grows. The kernel adds a point at most once, so one slot per point is enough.
  if (fresh.size() < layout_->size()) fresh.resize(layout_->size());
  detail::PaintTarget target{.texels = texture_->mutableData(),
                             .painted = painted_.data(),
                             .cellSettled = cellSettled_.data(),
                             .fresh = fresh.data()};
  detail::PaintStrokeOnLayout(*layout_, stroke, target);

  if (target.texelsChanged) texture_->MarkChanged();
  if (target.freshCount > 0) {
    paintedCount_ += static_cast<int>(target.freshCount);
    const std::span<const std::uint32_t> painted(fresh.data(), target.freshCount);
    for (ChangeCounter* counter : counters_) counter->TexelsPainted(painted);
  }
  return static_cast<int>(target.freshCount);
}

void PaintableTexture::AddCounter(ChangeCounter* counter) const {
  if (std::find(counters_.begin(), counters_.end(), counter) == counters_.end()) {
    counters_.push_back(counter);
  }
  Prepare();
  // Prepare skips the counters when the layout is current, so the new one gets its numbers here.
  counter->Recount();
}

void PaintableTexture::RemoveCounter(ChangeCounter* counter) const {
  std::erase(counters_, counter);
}

void PaintableTexture::Awake() { Prepare(); }

void PaintableTexture::OnEnable() {
  if (Engine::TryCurrent()) Engine::Get<PaintRegistry>().Add(*this);
}

void PaintableTexture::OnDisable() {
  if (PaintRegistry* registry = Engine::Find<PaintRegistry>()) registry->Remove(*this);
}

}  // namespace engine
