#include "content/FingerBoardTemplate.h"

#include <vector>

#include "content/BoardParts.h"
#include "content/MeshKit.h"
#include "content/Palette.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Meshes.h"
#include "engine/scene/GameObject.h"
#include "game/views/PaintboardViewController.h"

namespace content {

namespace {

// The finger in its own space (world units at the board's scale of 1), fingertip towards +z.
// The course turns every board by 180 degrees and the finger is turned once more inside its
// board, so in the world the knuckle comes first and the nail lies at the far end: the brush
// flies over the knuckle, comes down just before the nail, paints it and leaves over the tip.
constexpr float kFront = 2.0f;     // fingertip end
constexpr float kBack = -2.0f;     // knuckle end
constexpr float kSurfaceY = 0.5f;  // top of the nail and of the flat walking surface
constexpr float kDrop = 0.35f;     // how far the surface falls towards the knuckle
constexpr float kNailWidth = 0.6f;
constexpr float kNailLength = 0.8f;
constexpr float kNailTipGap = 0.12f;  // skin between the nail and the fingertip
constexpr float kNailThickness = 0.05f;
constexpr float kNailDome = 0.08f;
constexpr float kStartBelowNail = 0.15f;
constexpr float kColliderWidth = 0.84f;
constexpr float kSkinBelowSurface = 0.03f;  // the finger's skin lies just under the surface

constexpr float kNailFarEdge = kFront - kNailTipGap;         // towards the fingertip
constexpr float kNailNearEdge = kNailFarEdge - kNailLength;  // towards the knuckle

constexpr float kAimZ = kNailNearEdge - BoardParts::kAimBeforeNail;  // where hops are aimed
// The walking surface (the only part a hop lands on) starts just before the aimed point; the
// brush placed 0.1 past that point at the start of a level stands on it.
constexpr float kWalkStart = kAimZ - 0.05f;
constexpr float kRampStart = kWalkStart;  // the flat part ends here

// Height of the walking surface along the finger.
float SurfaceAt(float z) {
  if (z >= kRampStart) return kSurfaceY;
  const float t = (kRampStart - z) / (kRampStart - kBack);
  return kSurfaceY - kDrop * t;
}

std::shared_ptr<engine::Mesh> FingerMesh() {
  // z, half width, half height: a little wider at the knuckle and at the two joints.
  struct Section {
    float z, halfWidth, halfHeight;
  };
  static constexpr Section kSections[] = {
      {-1.88f, 0.45f, 0.30f}, {-1.5f, 0.44f, 0.29f},  {-0.9f, 0.45f, 0.30f}, {-0.3f, 0.43f, 0.28f},
      {0.3f, 0.42f, 0.28f},   {0.85f, 0.43f, 0.285f}, {1.25f, 0.41f, 0.27f}, {1.75f, 0.40f, 0.27f},
  };
  LoftParams params;
  params.name = "Finger";
  params.segments = 28;
  params.startCap = 0.12f;
  params.endCap = kFront - 1.75f;
  for (const Section& s : kSections) {
    const float top = SurfaceAt(s.z) - kSkinBelowSurface;
    params.rings.push_back(
        {.z = s.z, .y = top - s.halfHeight, .halfWidth = s.halfWidth, .halfHeight = s.halfHeight});
  }
  return MeshKit::Loft(params);
}

}  // namespace

std::function<std::unique_ptr<engine::GameObject>()> FingerBoardTemplate(const Palette& palette) {
  std::shared_ptr<engine::Mesh> finger = FingerMesh();
  std::shared_ptr<engine::Mesh> nail = engine::Meshes::Nail({.width = kNailWidth,
                                                             .length = kNailLength,
                                                             .cornerRadius = 0.22f,
                                                             .thickness = kNailThickness,
                                                             .dome = kNailDome,
                                                             .segmentsX = 16,
                                                             .segmentsZ = 20});
  auto skin = palette.skin;
  auto nailMaterial = palette.nail;

  return [finger, nail, skin, nailMaterial] {
    auto root = engine::GameObject::MakeDetached("Paintboard3");
    engine::GameObject* model = root->CreateChild("Model");
    model->transform().SetLocalEulerAngles({0, 180, 0});
    BoardParts::AddRenderer(*model, "Finger", finger, skin);

    const float nailBase = kSurfaceY - kNailThickness - kNailDome;
    engine::MeshRenderer* nailRenderer = BoardParts::AddRenderer(
        *model, "Nail", nail, nailMaterial, {0, nailBase, (kNailFarEdge + kNailNearEdge) * 0.5f});
    BoardParts::AddNailPaint(*nailRenderer->gameObject());

    // Hops land on the flat part only; the rest of the finger is solid for the held-down brush,
    // and a brush hopping over the knuckle keeps falling until it is over the flat part. The
    // two faces overlap a little so that a ray finds no seam between them.
    BoardParts::AddSurface(*model, "SurfaceTip", 0, kColliderWidth, {kFront, kSurfaceY},
                           {kWalkStart, kSurfaceY});
    BoardParts::AddSurface(*model, "SurfaceRamp", 0, kColliderWidth,
                           {kRampStart + 0.03f, kSurfaceY}, {kBack, kSurfaceY - kDrop},
                           BoardParts::Surface::Solid);

    // Front is the end that comes first on the course (the knuckle), back the far one.
    auto* view = root->AddComponent<game::PaintboardViewController>();
    view->front = BoardParts::AddMarker(*model, "Front", {0, kSurfaceY - kDrop, kBack});
    view->back = BoardParts::AddMarker(*model, "Back", {0, kSurfaceY, kFront});
    view->nailRenderers = {nailRenderer};
    // The game takes the start as this marker less the nail's length along z.
    view->nailStart = {BoardParts::AddMarker(
        *model, "NailStart", {0, kSurfaceY - kStartBelowNail, kAimZ + kNailLength})};
    view->paintableIndices = {0};
    return root;
  };
}

}  // namespace content
