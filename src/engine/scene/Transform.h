#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/math/Math.h"

namespace engine {

class GameObject;

enum class Space { Self, World };

// Position, rotation and scale of a scene object, relative to its parent (local) or to the
// world. Units are world units and degrees. The world matrix is cached and recomputed only
// after this transform or one of its ancestors changed. A Transform lives exactly as long as
// its GameObject; children are the GameObject's children, in sibling order.
class Transform {
 public:
  explicit Transform(GameObject& owner) : owner_(&owner) {}
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  GameObject* gameObject() const { return owner_; }
  Transform* parent() const;

  // ---- Local space ----
  const Vec3& localPosition() const { return localPosition_; }
  void SetLocalPosition(const Vec3& p);
  const Quat& localRotation() const { return localRotation_; }
  void SetLocalRotation(const Quat& q);
  const Vec3& localScale() const { return localScale_; }
  void SetLocalScale(const Vec3& s);
  Vec3 localEulerAngles() const;
  void SetLocalEulerAngles(const Vec3& degrees);

  // ---- World space ----
  Vec3 position() const;
  void SetPosition(const Vec3& p);
  Quat rotation() const;
  void SetRotation(const Quat& q);
  Vec3 eulerAngles() const;
  void SetEulerAngles(const Vec3& degrees);
  // The world scale as far as a scale can be read off the matrix (exact without shear).
  Vec3 lossyScale() const;

  Vec3 forward() const;
  Vec3 right() const;
  Vec3 up() const;

  const Mat4& localToWorldMatrix() const;
  Mat4 worldToLocalMatrix() const;
  Vec3 TransformPoint(const Vec3& p) const;
  Vec3 InverseTransformPoint(const Vec3& p) const;
  Vec3 TransformDirection(const Vec3& d) const;  // rotation only
  Vec3 InverseTransformDirection(const Vec3& d) const;
  Vec3 TransformVector(const Vec3& v) const;  // rotation and scale

  void Translate(const Vec3& delta, Space space = Space::Self);
  void Rotate(const Vec3& eulerDegrees, Space space = Space::Self);
  void Rotate(const Vec3& axis, float degrees, Space space = Space::Self);

  // ---- Hierarchy ----
  // Moves this object under `parent` (nullptr: a root of the scene). With worldPositionStays
  // the world position, rotation and scale are kept; otherwise the local values are.
  void SetParent(Transform* parent, bool worldPositionStays = true);
  int childCount() const;
  Transform* GetChild(int index) const;
  // The child at a "a/b/c" path of names below this transform, or nullptr.
  Transform* Find(std::string_view path) const;
  bool IsChildOf(const Transform& ancestor) const;
  int GetSiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsLastSibling();
  void SetAsFirstSibling();

  // Grows whenever the world matrix of this transform may have changed. Lets caches
  // (colliders, renderers) notice movement without recomputing every frame.
  std::uint64_t worldVersion() const;
  // Changes whenever this object or one of its ancestors gets another parent (not when
  // anything merely moves). Lets caches of what lies above (the nearest rigid body, the
  // canvas) stay put while the object moves every frame.
  std::uint64_t hierarchyVersion() const { return hierarchyVersion_; }

 private:
  friend class GameObject;
  friend class Scene;
  void MarkDirty();
  // This transform's own values (or its parent) changed: its version moves on and its
  // descendants are marked, even when it was dirty already.
  void MarkChanged();
  // Gives this transform and every one below it a hierarchy version never handed out before.
  void StampHierarchy(std::uint64_t version);
  void Recompute() const;
  std::vector<std::unique_ptr<GameObject>>* SiblingList() const;

  GameObject* owner_;
  Vec3 localPosition_{0, 0, 0};
  Quat localRotation_{1, 0, 0, 0};
  Vec3 localScale_{1, 1, 1};

  mutable Mat4 world_{1.0f};
  mutable bool dirty_ = true;
  mutable std::uint64_t version_ = 1;
  // The parent this transform last saw: every change of parent reaches MarkChanged, which
  // compares it with the real one.
  const GameObject* parentSeen_ = nullptr;
  std::uint64_t hierarchyVersion_ = 1;
};

}  // namespace engine
