#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

#include "engine/app/Application.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"

namespace engine {

namespace {

Mat4 LocalMatrix(const Transform& t) {
  return glm::translate(Mat4(1.0f), t.localPosition()) * glm::mat4_cast(t.localRotation()) *
         glm::scale(Mat4(1.0f), t.localScale());
}

Rect ScreenRectAtOrigin() {
  return {{0, 0},
          {static_cast<float>(std::max(Screen::width(), 0)),
           static_cast<float>(std::max(Screen::height(), 0))}};
}

}  // namespace

// ---- What lies above ----

std::uint64_t& RectTransform::uiEpoch() {
  static std::uint64_t epoch = 1;
  return epoch;
}

RectTransform::RectTransform() { ++uiEpoch(); }

RectTransform::~RectTransform() { ++uiEpoch(); }

bool RectTransform::AboveIsCurrent() const {
  const Above& a = above_;
  // The epoch first: while it holds, every component kept here is still alive.
  if (a.uiEpoch != uiEpoch() || a.hierarchyVersion != transform().hierarchyVersion()) {
    return false;
  }
  // A destroyed component is skipped by the lookups at once, not only once it is freed.
  for (std::size_t i = 0; i < a.links; ++i) {
    const Link& link = a.chain[i];
    if (link.rect != nullptr && !link.rect->isActiveAndEnabled()) return false;
  }
  if (a.canvas != nullptr && !a.canvas->isActiveAndEnabled()) return false;
  if (a.parentCanvas != nullptr && !a.parentCanvas->isActiveAndEnabled()) return false;
  return a.parentRect == nullptr || a.parentRect->isActiveAndEnabled();
}

const RectTransform::Above& RectTransform::above() const {
  if (AboveIsCurrent()) return above_;
  Above& a = above_;
  a.links = 0;
  a.deep = false;
  a.canvas = nullptr;
  for (const GameObject* go = gameObject(); go != nullptr; go = go->parent()) {
    if (Canvas* c = go->GetComponent<Canvas>()) {
      a.canvas = c;
      break;
    }
    if (a.links == Above::kMaxLinks) {
      a.deep = true;
    } else {
      a.chain[a.links++] = {go, go->GetComponent<RectTransform>()};
    }
  }
  const GameObject* parent = gameObject()->parent();
  a.parentCanvas = parent != nullptr ? parent->GetComponent<Canvas>() : nullptr;
  a.parentRect = parent != nullptr && a.parentCanvas == nullptr
                     ? parent->GetComponent<RectTransform>()
                     : nullptr;
  a.hierarchyVersion = transform().hierarchyVersion();
  a.uiEpoch = uiEpoch();
  return a;
}

Canvas* RectTransform::ownCanvas() const {
  const Above& a = above();
  return a.links == 0 ? a.canvas : nullptr;
}

// ---- Anchors, pivot, size ----

void RectTransform::SetAnchorMin(Vec2 value) { SetAnchors(value, anchorMax_); }

void RectTransform::SetAnchorMax(Vec2 value) { SetAnchors(anchorMin_, value); }

void RectTransform::SetAnchors(Vec2 min, Vec2 max) {
  // anchoredPosition stays; the pivot moves with the anchor reference point.
  Sync();
  anchorMin_ = min;
  anchorMax_ = max;
  Sync();
}

void RectTransform::SetPivot(Vec2 value) {
  Sync();
  pivot_ = value;
  Sync();
}

void RectTransform::SetSizeDelta(Vec2 value) { sizeDelta_ = value; }

void RectTransform::SetSize(Vec2 size) {
  sizeDelta_ = size - parentRect().size() * (anchorMax_ - anchorMin_);
}

// ---- Position ----

Vec2 RectTransform::anchoredPosition() const {
  Sync();
  return anchored_;
}

void RectTransform::SetAnchoredPosition(Vec2 value) {
  SetAnchoredPosition3D(Vec3(value, transform().localPosition().z));
}

Vec3 RectTransform::anchoredPosition3D() const {
  Sync();
  return Vec3(anchored_, transform().localPosition().z);
}

void RectTransform::SetAnchoredPosition3D(Vec3 value) {
  Sync();
  anchored_ = Vec2(value);
  const Vec3 wanted(AnchorReference() + anchored_, value.z);
  transform().SetLocalPosition(wanted);
  written_ = wanted;
  synced_ = true;
}

Vec2 RectTransform::AnchorReference() const {
  const Rect parent = parentRect();
  return parent.min + parent.size() * (anchorMin_ + (anchorMax_ - anchorMin_) * pivot_);
}

void RectTransform::Sync() const {
  if (ownCanvas() != nullptr) return;  // the canvas places itself
  Transform& t = transform();
  const Vec3 local = t.localPosition();
  const Vec2 reference = AnchorReference();
  if (synced_ && local != written_) {
    // Someone moved the Transform (a move tween, a re-parent that kept the world position):
    // its position wins. Otherwise anchoredPosition wins, also across a re-parent that kept
    // the local position (a template built detached and then adopted under the canvas).
    anchored_ = Vec2(local) - reference;
  }
  const Vec3 wanted(reference + anchored_, local.z);
  if (wanted != local) t.SetLocalPosition(wanted);
  written_ = wanted;
  synced_ = true;
}

// ---- Rectangles ----

Rect RectTransform::parentRect() const {
  if (gameObject()->parent() == nullptr) return ScreenRectAtOrigin();
  const Above& a = above();
  if (a.parentCanvas != nullptr) return a.parentCanvas->localRect();
  if (a.parentRect != nullptr) return a.parentRect->rect();
  return {};  // a plain object in between: a rectangle of no size at its origin
}

Rect RectTransform::rect() const {
  if (const Canvas* c = ownCanvas()) return c->localRect();
  const Vec2 size = parentRect().size() * (anchorMax_ - anchorMin_) + sizeDelta_;
  const Vec2 min = -pivot_ * size;
  return {min, min + size};
}

Canvas* RectTransform::canvas() const { return above().canvas; }

float RectTransform::canvasScale() const {
  const Canvas* c = canvas();
  return c ? c->scaleFactor() : 1.0f;
}

Mat4 RectTransform::LocalToCanvasMatrix() const {
  const Above& a = above();
  Mat4 m(1.0f);
  if (a.deep) {
    for (const GameObject* go = gameObject(); go != nullptr; go = go->parent()) {
      if (const Canvas* c = go->GetComponent<Canvas>()) {
        return glm::translate(Mat4(1.0f), Vec3(c->size() * 0.5f, 0.0f)) * m;
      }
      if (const RectTransform* rt = go->GetComponent<RectTransform>()) rt->Sync();
      m = LocalMatrix(go->transform()) * m;
    }
    return m;
  }
  // By index and by value: a Sync of this object's own rectangle may look its links up again
  // (an inactive template does at every call), which finds the same ones.
  for (std::size_t i = 0; i < a.links; ++i) {
    const Link link = a.chain[i];
    if (link.rect != nullptr) link.rect->Sync();
    m = LocalMatrix(link.object->transform()) * m;
  }
  if (a.canvas != nullptr) {
    return glm::translate(Mat4(1.0f), Vec3(a.canvas->size() * 0.5f, 0.0f)) * m;
  }
  return m;
}

std::array<Vec3, 4> RectTransform::WorldCorners() const {
  const Rect r = rect();
  const Mat4 m = LocalToCanvasMatrix();
  const Vec2 local[4] = {r.min, {r.min.x, r.max.y}, r.max, {r.max.x, r.min.y}};
  std::array<Vec3, 4> out;
  for (int i = 0; i < 4; ++i) out[i] = Vec3(m * Vec4(local[i], 0.0f, 1.0f));
  return out;
}

Rect RectTransform::ScreenRect() const {
  const float scale = canvasScale();
  const auto corners = WorldCorners();
  Vec2 lo = Vec2(corners[0]) * scale;
  Vec2 hi = lo;
  for (const Vec3& c : corners) {
    lo = glm::min(lo, Vec2(c) * scale);
    hi = glm::max(hi, Vec2(c) * scale);
  }
  return {lo, hi};
}

Vec2 RectTransform::LocalToScreen(Vec2 localPoint) const {
  return Vec2(LocalToCanvasMatrix() * Vec4(localPoint, 0.0f, 1.0f)) * canvasScale();
}

Vec2 RectTransform::ScreenCenter() const { return LocalToScreen(rect().center()); }

std::optional<Vec2> RectTransform::ScreenToLocal(Vec2 screenPoint) const {
  const Mat4 m = LocalToCanvasMatrix();
  const float scale = canvasScale();
  // Local z is 0 on the rectangle, so canvas xy is an affine map of local xy: A·p + t.
  const glm::mat2 a{Vec2(m[0]), Vec2(m[1])};
  const float det = glm::determinant(a);
  if (!(std::abs(det) > 1e-12f) || !(scale > 0)) return std::nullopt;
  const Vec2 canvasPoint = screenPoint / scale;
  return glm::inverse(a) * (canvasPoint - Vec2(m[3]));
}

bool RectTransform::Contains(Vec2 screenPoint) const {
  const auto local = ScreenToLocal(screenPoint);
  return local.has_value() && rect().Contains(*local);
}

}  // namespace engine
