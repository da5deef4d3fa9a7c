/*
 * Builds the player's brush: four meshes are made once, and the returned function assembles a new
 * object tree from them for each instance. The tree nests Body, NailBrush and Tilt above the
 * visible parts, so that bobbing, the view's own movement and leaning can add up without
 * overwriting each other. The Animator drives Body and Tilt, and the PlayerViewController is given
 * pointers to the parts at the end, once they all exist.
 */
#include "content/BrushTemplate.h"

#include <cmath>
#include <vector>

#include "content/BoardParts.h"
#include "content/MeshKit.h"
#include "content/Palette.h"
#include "engine/paint/PaintSphere.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Animator.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Meshes.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "game/views/PlayerViewController.h"

namespace content {

namespace {

using engine::LathePoint;
using engine::Vec3;

constexpr float kBristleLength = 0.35f;
constexpr float kFerruleBottom = 0.33f;
constexpr float kCapBottom = 0.56f;
constexpr float kTop = 1.6f;
constexpr float kCapRadius = 0.22f;
constexpr float kBendDegrees = 45.0f;
// Together with the cap's bottom at 0.56 this puts the ring 1.28 above the tip of the bristles.
constexpr float kStarRingHeight = 0.72f;  // above the cap's bottom
constexpr float kTiltDegrees = 30.0f;

// The bristles: a tuft narrowing to a soft tip. Built standing on its root with the tip up so
// that the bend curls the tip and keeps the root still, then turned over: the tip comes to the
// origin and the bend trails backwards, as bristles dragged forward over a nail do.
std::shared_ptr<engine::Mesh> BristleMesh() {
  // Each point gives a radius and a height. The outline begins and ends at radius 0, which closes
  // the tuft at both ends.
  const LathePoint outline[] = {
      {0, 0},         {0.125f, 0, true}, {0.13f, 0.08f},     {0.12f, 0.18f},
      {0.09f, 0.27f}, {0.05f, 0.33f},    {0, kBristleLength}};
  std::shared_ptr<engine::Mesh> upright = engine::Meshes::Lathe(outline, 20, "Bristles");
  engine::Meshes::AddBend(
      *upright,
      {.name = "Bend", .baseY = 0.02f, .length = kBristleLength - 0.02f, .angle = kBendDegrees});
  // The half turn about x changes y to -y and the lift adds 0.35, so the root goes from 0 to 0.35
  // and the tip from 0.35 to 0.
  return MeshKit::Transformed(*upright, MeshKit::Trs({0, kBristleLength, 0}, {180, 0, 0}));
}

// The cap is modelled along its own +z: at rest it is turned by -90 degrees about x, which
// stands that axis up.
std::shared_ptr<engine::Mesh> CapMesh() {
  // The length is 1.04. The last points of the outline are measured back from it, so the rounded
  // top follows a change of kTop or kCapBottom. The length must stay above 0.86, or the point at
  // length - 0.06 drops below the one at 0.8 and the outline folds back.
  const float length = kTop - kCapBottom;
  const LathePoint outline[] = {
      {0, 0},         {0.2f, 0, true},          {kCapRadius, 0.03f},     {kCapRadius, 0.55f},
      {0.212f, 0.8f}, {0.195f, length - 0.06f}, {0.15f, length - 0.01f}, {0, length}};
  std::shared_ptr<engine::Mesh> upright = engine::Meshes::Lathe(outline, 28, "Cap");
  return MeshKit::Transformed(*upright, MeshKit::Trs({}, {90, 0, 0}));
}

// The band is 0.006 wider than the cap, so it shows outside the cap's surface. It is centred at
// 0.14 along the cap's axis and covers 0.08 to 0.20 from the cap's bottom.
std::shared_ptr<engine::Mesh> BandMesh() {
  std::shared_ptr<engine::Mesh> upright =
      engine::Meshes::Cylinder({.radius = kCapRadius + 0.006f, .height = 0.12f, .segments = 28});
  return MeshKit::Transformed(*upright, MeshKit::Trs({0, 0, 0.14f}, {90, 0, 0}));
}

std::shared_ptr<engine::Mesh> FerruleMesh() {
  // The height is 0.24, so the ferrule runs from 0.33 to 0.57. It overlaps the bristles by 0.02
  // and the cap by 0.01, which leaves no gap at either joint.
  const float height = kCapBottom - kFerruleBottom + 0.01f;
  std::shared_ptr<engine::Mesh> m =
      engine::Meshes::Cylinder({.radius = 0.135f, .height = height, .segments = 24});
  return MeshKit::Transformed(*m, MeshKit::Trs({0, kFerruleBottom + height * 0.5f, 0}));
}

// The pose functions keep references to the two transforms and run long after this call, so both
// objects must live as long as the animator uses them. States on layer 0 write only to the body
// and those on layer 1 only to the tilt, so the brush can lean while it runs.
void AddAnimatorStates(engine::Animator& animator, engine::Transform& body,
                       engine::Transform& tilt) {
  constexpr float kTwoPi = 2.0f * engine::math::kPi;
  animator.AddState("Idle");
  animator.AddState("Run", [&body](float t, engine::AnimationPose& pose) {
    // Goes from 0 to 1 and back, starting at 0, so the brush rises from its resting height and
    // does not sink below it. At t = 0.2 the cosine is -1 and the lift is the full 0.025.
    const float bob = 0.5f - 0.5f * std::cos(kTwoPi * 2.5f * t);
    pose.SetLocalPosition(body, {0, 0.025f * bob, 0});
  });
  animator.AddState("Pose1", [&body](float t, engine::AnimationPose& pose) {
    pose.SetLocalEulerAngles(body, {0, 0, 12.0f * std::sin(kTwoPi * 1.2f * t)});
  });
  animator.AddState("Pose2", [&body](float t, engine::AnimationPose& pose) {
    // The absolute value turns each sine period into two hops, both upwards, while the body makes
    // a full turn every 4 units of t.
    pose.SetLocalPosition(body, {0, 0.15f * std::abs(std::sin(kTwoPi * t)), 0});
    pose.SetLocalEulerAngles(body, {0, 90.0f * t, 0});
  });
  animator.AddState("Upright", {}, 1);
  animator.AddState(
      "Tilted",
      [&tilt](float, engine::AnimationPose& pose) {
        pose.SetLocalEulerAngles(tilt, {kTiltDegrees, 0, 0});
      },
      1);
  animator.AddTransition("Tilt", "Tilted");
  animator.AddTransition("Reset", "Upright");
}

}  // namespace

std::function<std::unique_ptr<engine::GameObject>()> BrushTemplate(const Palette& palette) {
  // The returned function captures these shared pointers by value and not the palette, so the
  // palette may be gone by the time an instance is made.
  auto bristles = BristleMesh();
  auto cap = CapMesh();
  auto band = BandMesh();
  auto ferrule = FerruleMesh();
  auto polish = palette.polish;
  auto capMaterial = palette.cap;
  auto metal = palette.ferrule;

  return [=] {
    auto root = engine::GameObject::MakeDetached("Player");
    engine::GameObject* body = root->CreateChild("Body");
    engine::GameObject* nailBrush = body->CreateChild("NailBrush");
    // Tilt is given no offset, so it turns about the tip of the bristles, and a leaning brush
    // keeps its tip in place.
    engine::GameObject* tilt = nailBrush->CreateChild("Tilt");

    engine::GameObject* bristleObject = tilt->CreateChild("Bristles");
    auto* smr = bristleObject->AddComponent<engine::SkinnedMeshRenderer>(bristles, polish);
    BoardParts::AddRenderer(*tilt, "Ferrule", ferrule, metal);
    engine::MeshRenderer* capRenderer =
        BoardParts::AddRenderer(*tilt, "Cap", cap, capMaterial, {0, kCapBottom, 0}, {-90, 0, 0});
    engine::GameObject* capObject = capRenderer->gameObject();
    engine::MeshRenderer* bandRenderer = BoardParts::AddRenderer(*capObject, "Band", band, polish);
    // Turned back upright inside the cap, so that stars rise along the world's up.
    engine::GameObject* starContainer = capObject->CreateChild("StarContainer");
    starContainer->transform().SetLocalPosition({0, 0, kStarRingHeight});
    starContainer->transform().SetLocalEulerAngles({90, 0, 0});

    engine::GameObject* sparkle = starContainer->CreateChild("StarSparkle");
    sparkle->AddComponent<engine::ParticleSystem>(
        engine::ParticleSystem::Settings{.startColor = {1.0f, 0.9f, 0.45f, 1},
                                         .startSize = 0.06f,
                                         .startSpeed = 1.2f,
                                         .lifetime = 0.6f,
                                         .burstCount = 24,
                                         .spread = 180,
                                         .playOnEnable = true});
    // Kept inactive because the system plays when enabled: switching this object on is what fires
    // the burst of stars.
    sparkle->SetActive(false);

    auto* animator = root->AddComponent<engine::Animator>();
    AddAnimatorStates(*animator, body->transform(), tilt->transform());

    auto* rb = root->AddComponent<engine::Rigidbody>();
    rb->SetIsKinematic(true);
    rb->SetUseGravity(false);
    rb->SetAngularDrag(0.5f);

    auto* ragdoll = root->AddComponent<engine::CapsuleCollider>();
    ragdoll->SetDirection(1);
    ragdoll->SetCenter({0, kTop * 0.5f, 0});
    ragdoll->SetHeight(kTop);
    ragdoll->SetRadius(0.2f);
    // The capsule starts disabled and the small sphere below enabled. The view gets them in
    // separate lists, so it can exchange one set for the other.
    ragdoll->SetEnabled(false);
    auto* kinematic = root->AddComponent<engine::SphereCollider>();
    // Centre height and radius are equal, so the sphere's lowest point is at the origin, level
    // with the bristles' tip.
    kinematic->SetCenter({0, 0.15f, 0});
    kinematic->SetRadius(0.15f);

    auto* painter = root->AddComponent<engine::PaintSphere>(0.4f, polish->color());

    auto* view = root->AddComponent<game::PlayerViewController>();
    view->animator = animator;
    view->painter = painter;
    view->smr = smr;
    view->ragdollColliders = {ragdoll};
    view->kinematicColliders = {kinematic};
    view->rb = rb;
    view->nailBrush = &nailBrush->transform();
    // These are the two renderers that draw with the polish material.
    view->brushMats = {smr, bandRenderer};
    view->top = BoardParts::AddMarker(*root, "Top", {0, kTop, 0});
    view->starContainer = &starContainer->transform();
    view->cap = &capObject->transform();
    view->starSparkle = sparkle;
    return root;
  };
}

}  // namespace content
