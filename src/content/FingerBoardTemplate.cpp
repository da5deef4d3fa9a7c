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

// The finger in its own space (world units at the board's scale of 1).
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
constexpr float kRampStart = kNailNearEdge - 0.08f;          // the flat part ends here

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
    BoardParts::AddRenderer(*root, "Finger", finger, skin);

    const float nailBase = kSurfaceY - kNailThickness - kNailDome;
    engine::MeshRenderer* nailRenderer = BoardParts::AddRenderer(
        *root, "Nail", nail, nailMaterial, {0, nailBase, (kNailFarEdge + kNailNearEdge) * 0.5f});
    BoardParts::AddNailPaint(*nailRenderer->gameObject());

    // The flat part runs a little past the start of the ramp so that the two faces meet
    // without a seam a ray could slip through.
    BoardParts::AddSurface(*root, "SurfaceTip", 0, kColliderWidth, {kFront, kSurfaceY},
                           {kRampStart - 0.05f, kSurfaceY});
    BoardParts::AddSurface(*root, "SurfaceRamp", 0, kColliderWidth, {kRampStart, kSurfaceY},
                           {kBack, kSurfaceY - kDrop});

    auto* view = root->AddComponent<game::PaintboardViewController>();
    view->front = BoardParts::AddMarker(*root, "Front", {0, kSurfaceY, kFront});
    view->back = BoardParts::AddMarker(*root, "Back", {0, kSurfaceY - kDrop, kBack});
    view->nailRenderers = {nailRenderer};
    view->nailStart = {
        BoardParts::AddMarker(*root, "NailStart", {0, kSurfaceY - kStartBelowNail, kNailNearEdge})};
    view->paintableIndices = {0};
    return root;
  };
}

}  // namespace content
