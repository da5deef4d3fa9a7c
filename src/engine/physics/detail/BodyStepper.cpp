#include "engine/physics/detail/BodyStepper.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/detail/Geometry.h"
#include "engine/scene/Transform.h"

namespace engine::detail {

namespace {

constexpr int kPushOutPasses = 3;
// Impulse rounds end when no impulse changed by more than this (per kilogram of body).
constexpr float kConverged = 1e-5f;
// Static colliders this far beyond the body's box (plus the step's travel) are not looked at.
constexpr float kCandidateMargin = 0.05f;

glm::mat3 Outer(const Vec3& a, const Vec3& b) {
  glm::mat3 m;
  for (int c = 0; c < 3; ++c) m[c] = a * b[c];
  return m;
}

// Inertia of a solid shape of mass m about its own centre, in world axes.
glm::mat3 ShapeInertia(const WorldShape& s, float m) {
  switch (s.kind) {
    case ShapeKind::Box: {
      const Vec3 size = s.half * 2.0f;
      const Vec3 diag{size.y * size.y + size.z * size.z, size.x * size.x + size.z * size.z,
                      size.x * size.x + size.y * size.y};
      glm::mat3 rot;
      for (int i = 0; i < 3; ++i) rot[i] = s.axes[i];
      glm::mat3 local(0.0f);
      for (int i = 0; i < 3; ++i) local[i][i] = diag[i] * (m / 12.0f);
      return rot * local * glm::transpose(rot);
    }
    case ShapeKind::Sphere:
      return glm::mat3(0.4f * m * s.radius * s.radius);
    case ShapeKind::Capsule: {
      // A solid cylinder as long as the capsule from tip to tip.
      const Vec3 axis = s.b - s.a;
      const float len = glm::length(axis);
      const Vec3 u = len > 0 ? axis / len : Vec3{0, 1, 0};
      const float h = len + 2 * s.radius;
      const float r2 = s.radius * s.radius;
      const float along = 0.5f * m * r2;
      const float across = m * (3 * r2 + h * h) / 12.0f;
      return glm::mat3(across) + Outer(u, u) * (along - across);
    }
  }
  return glm::mat3(1.0f);
}

void ApplyImpulse(const glm::mat3& inverseInertia, float inverseMass, const Vec3& arm,
                  const Vec3& impulse, Vec3& v, Vec3& w) {
  v += impulse * inverseMass;
  w += inverseInertia * glm::cross(arm, impulse);
}

}  // namespace

BodyStepper::MassProperties BodyStepper::ComputeMass(const Rigidbody& body,
                                                     const std::vector<Collider*>& own) {
  MassProperties props;
  const float mass = body.mass();
  props.mass = mass;
  props.inverseMass = 1.0f / mass;
  float volume = 0;
  Vec3 weighted{0, 0, 0};
  for (const Collider* c : own) {
    const WorldShape& s = c->worldShape();
    if (!s.valid) continue;
    const float v = s.Volume();
    volume += v;
    weighted += s.center * v;
    if (props.hasShape) {
      props.bounds.Encapsulate(s.bounds);
    } else {
      props.bounds = s.bounds;
      props.hasShape = true;
    }
  }
  if (!props.hasShape || !(volume > 0)) {
    // No shape: a ball of half a unit about the object's origin.
    props.centerOfMass = body.transform().position();
    props.inverseInertia = glm::mat3(1.0f / (0.4f * mass * 0.25f));
    props.bounds = Bounds(props.centerOfMass, Vec3(0));
    return props;
  }
  props.centerOfMass = weighted / volume;
  glm::mat3 inertia(0.0f);
  for (const Collider* c : own) {
    const WorldShape& s = c->worldShape();
    if (!s.valid) continue;
    const float m = mass * s.Volume() / volume;
    const Vec3 d = s.center - props.centerOfMass;
    inertia += ShapeInertia(s, m) + (glm::mat3(glm::dot(d, d)) - Outer(d, d)) * m;
  }
  // A flat shape has no inertia about one axis; a floor keeps the inverse finite.
  inertia += glm::mat3(1e-6f * mass);
  props.inverseInertia = glm::inverse(inertia);
  return props;
}

void BodyStepper::Detect(const std::vector<Collider*>& own) {
  contacts_.clear();
  for (const Collider* mine : own) {
    const WorldShape& shape = mine->worldShape();
    for (const Collider* other : candidates_) {
      CollideShapes(shape, other->worldShape(), 0.0f, contacts_);
    }
  }
}

void BodyStepper::Step(Rigidbody& body, const std::vector<Collider*>& own,
                       const std::vector<Collider*>& statics, const PhysicsSettings& settings,
                       float dt) {
  // 1. Forces.
  if (body.useGravity_) body.velocity_ += settings.gravity * dt;
  body.velocity_ *= std::max(0.0f, 1.0f - body.drag_ * dt);
  body.angularVelocity_ *= std::max(0.0f, 1.0f - body.angularDrag_ * dt);

  // 2. Contacts at the pose the step starts from.
  const MassProperties mass = ComputeMass(body, own);
  candidates_.clear();
  if (mass.hasShape) {
    const float reach = kCandidateMargin + glm::length(body.velocity_) * dt;
    for (const Collider* c : statics) {
      if (BoundsOverlap(mass.bounds, c->worldShape().bounds, reach)) candidates_.push_back(c);
    }
  }
  Detect(own);
  body.contactCount_ = static_cast<int>(contacts_.size());

  // 3. and 4.
  if (!contacts_.empty()) Solve(body, mass, settings);
  const float spin = glm::length(body.angularVelocity_);
  if (spin > settings.maxAngularSpeed) body.angularVelocity_ *= settings.maxAngularSpeed / spin;
  Integrate(body, mass, dt);

  // 5.
  if (!candidates_.empty()) PushOut(body, own, settings.penetrationSlop);
}

void BodyStepper::Solve(Rigidbody& body, const MassProperties& mass,
                        const PhysicsSettings& settings) {
  const glm::mat3& invI = mass.inverseInertia;
  const float invM = mass.inverseMass;
  Vec3 v = body.velocity_;
  Vec3 w = body.angularVelocity_;
  auto effectiveMass = [&](const Vec3& arm, const Vec3& dir) {
    const float k = invM + glm::dot(dir, glm::cross(invI * glm::cross(arm, dir), arm));
    return k > 0 ? 1.0f / k : 0.0f;
  };

  points_.clear();
  for (const Contact& c : contacts_) {
    SolverPoint p;
    p.arm = c.point - mass.centerOfMass;
    p.normal = c.normal;
    const Vec3 rel = v + glm::cross(w, p.arm);
    const float approach = glm::dot(rel, p.normal);
    // The first friction axis along the sliding: friction then barely leaks sideways, even
    // though the contacts are solved one after another.
    const Vec3 slide = rel - p.normal * approach;
    const float slideLen = glm::length(slide);
    if (slideLen > 1e-4f) {
      p.tangent[0] = slide / slideLen;
    } else {
      const Vec3 helper = std::abs(c.normal.y) < 0.9f ? Vec3{0, 1, 0} : Vec3{1, 0, 0};
      p.tangent[0] = glm::normalize(glm::cross(c.normal, helper));
    }
    p.tangent[1] = glm::cross(c.normal, p.tangent[0]);
    p.normalMass = effectiveMass(p.arm, p.normal);
    for (int k = 0; k < 2; ++k) p.tangentMass[k] = effectiveMass(p.arm, p.tangent[k]);
    p.targetSpeed = approach < -settings.bounceThreshold ? -settings.bounciness * approach : 0;
    points_.push_back(p);
  }

  // Sequential impulses: each contact in turn, several rounds, with the impulses summed per
  // contact and clamped as a whole (pushing only, friction within its cone). The rounds go
  // forwards and backwards in turn so that no contact is always served first.
  // They stop early once no impulse changes any more (resting contacts settle in a few
  // rounds; a tall body hitting the ground at speed needs many).
  const std::size_t count = points_.size();
  for (int round = 0; round < settings.solverIterations; ++round) {
    float largestChange = 0;
    for (std::size_t i = 0; i < count; ++i) {
      SolverPoint& p = points_[round % 2 == 0 ? i : count - 1 - i];
      // Friction first, bounded by the normal impulse of the previous round.
      const Vec3 rel = v + glm::cross(w, p.arm);
      float next[2];
      for (int k = 0; k < 2; ++k) {
        next[k] = p.tangentImpulse[k] - glm::dot(rel, p.tangent[k]) * p.tangentMass[k];
      }
      const float limit = settings.friction * p.normalImpulse;
      const float len = std::sqrt(next[0] * next[0] + next[1] * next[1]);
      if (len > limit && len > 0) {
        next[0] *= limit / len;
        next[1] *= limit / len;
      }
      const Vec3 friction = p.tangent[0] * (next[0] - p.tangentImpulse[0]) +
                            p.tangent[1] * (next[1] - p.tangentImpulse[1]);
      largestChange = std::max(largestChange, glm::length(friction));
      p.tangentImpulse[0] = next[0];
      p.tangentImpulse[1] = next[1];
      ApplyImpulse(invI, invM, p.arm, friction, v, w);

      const float vn = glm::dot(v + glm::cross(w, p.arm), p.normal);
      const float total = std::max(p.normalImpulse + (p.targetSpeed - vn) * p.normalMass, 0.0f);
      const float delta = total - p.normalImpulse;
      p.normalImpulse = total;
      ApplyImpulse(invI, invM, p.arm, p.normal * delta, v, w);
      largestChange = std::max(largestChange, std::abs(delta));
    }
    if (largestChange <= kConverged * mass.mass) break;
  }
  body.velocity_ = v;
  body.angularVelocity_ = w;
}

void BodyStepper::Integrate(Rigidbody& body, const MassProperties& mass, float dt) {
  Transform& t = body.transform();
  const Vec3 position = t.position();
  const Quat rotation = t.rotation();
  const Vec3& w = body.angularVelocity_;
  const Quat spin(0, w.x, w.y, w.z);
  const Quat turned = glm::normalize(rotation + spin * rotation * (0.5f * dt));
  const Quat delta = turned * glm::inverse(rotation);
  // The body turns about its centre of mass, which moves with the velocity.
  const Vec3 center = mass.centerOfMass + body.velocity_ * dt;
  t.SetRotation(turned);
  t.SetPosition(center + delta * (position - mass.centerOfMass));
}

void BodyStepper::PushOut(Rigidbody& body, const std::vector<Collider*>& own, float slop) {
  Transform& t = body.transform();
  for (int pass = 0; pass < kPushOutPasses; ++pass) {
    Detect(own);
    const Contact* deepest = nullptr;
    for (const Contact& c : contacts_) {
      if (deepest == nullptr || c.depth > deepest->depth) deepest = &c;
    }
    if (deepest == nullptr || deepest->depth <= slop) return;
    t.SetPosition(t.position() + deepest->normal * (deepest->depth - slop));
  }
}

}  // namespace engine::detail
