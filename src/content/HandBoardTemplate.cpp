#include "content/HandBoardTemplate.h"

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

// The hand is modelled at world size inside a child scaled by 1/3, which the course builder's
// scale of 3 undoes; every length here is in world units, relative to the hand's root. The
// fingers point along the model's +z; the model is turned by 180 degrees inside the board,
// which the course turns by 180 again, so in the world the wrist comes first and the nails
// lie at the far end: the brush flies over the palm, comes down on a finger just before its
// nail, paints it and leaves over the fingertip.
constexpr float kModelScale = 1.0f / 3.0f;
// The nails' surface: world -0.85 for a hand standing at y = -2.5, so that the hold-to-paint
// floor for hands (-0.9) lies just under the nails and well above the death height.
constexpr float kNailY = 1.65f;
constexpr float kFront = 2.0f;  // the middle finger's tip
constexpr float kBack = -2.0f;  // the wrist
constexpr float kDrop = 0.5f;   // surface fall from the nails to the wrist
constexpr float kFingerBaseZ = -0.25f;
constexpr float kFingerBaseDrop = 0.25f;  // the fingers' ramps end this far below the nails
constexpr float kPalmFrontZ = -0.2f;
constexpr float kPalmHalfWidth = 0.95f;
constexpr float kNailTipGap = 0.06f;
constexpr float kNailThickness = 0.04f;
constexpr float kNailDome = 0.03f;
constexpr float kStartBelowNail = 0.15f;
constexpr float kSkinBelowSurface = 0.035f;

// A digit along its own +z: tip, thickness and nail.
struct Digit {
  const char* name;
  float x;  // fingers: sideways place on the hand (the thumb has its own transform)
  float tipZ;
  float halfWidth;
  float halfHeight;
  float nailWidth;
  float nailLength;
};

// Index 0 the thumb, 1 to 4 the pointer, middle, ring and little finger.
constexpr Digit kDigits[HandMeshes::kNailCount] = {
    {"Thumb", 0, 0.95f, 0.20f, 0.16f, 0.24f, 0.27f},
    {"Finger1", -0.69f, 1.85f, 0.175f, 0.14f, 0.22f, 0.28f},
    {"Finger2", -0.23f, kFront, 0.185f, 0.145f, 0.22f, 0.29f},
    {"Finger3", 0.23f, 1.9f, 0.175f, 0.14f, 0.21f, 0.28f},
    {"Finger4", 0.69f, 1.72f, 0.155f, 0.13f, 0.20f, 0.26f},
};
constexpr float kThumbDropBelowNails = 0.14f;  // the thumb lies lower than the fingers
const engine::Vec3 kThumbPosition{-0.92f, 0, -1.2f};
const engine::Vec3 kThumbEuler{0, -38, 0};

float NailNearEdge(const Digit& d) { return d.tipZ - kNailTipGap - d.nailLength; }
float NailCentreZ(const Digit& d) { return d.tipZ - kNailTipGap - d.nailLength * 0.5f; }
// Where hops onto this finger are aimed (see BoardParts::kAimBeforeNail).
float AimZ(const Digit& d) { return NailNearEdge(d) - BoardParts::kAimBeforeNail; }
// The finger's walking surface (the only part a hop lands on) runs from just before the aimed
// point to the tip; the brush placed 0.1 past that point at the start of a level stands on it.
float WalkStart(const Digit& d) { return AimZ(d) - 0.05f; }
float RampStart(const Digit& d) { return WalkStart(d); }

// Height of a finger's walking surface along it (straight on past its base, under the palm).
float FingerSurfaceAt(const Digit& d, float z) {
  if (z >= RampStart(d)) return kNailY;
  const float t = (RampStart(d) - z) / (RampStart(d) - kFingerBaseZ);
  return kNailY - kFingerBaseDrop * t;
}

float PalmSurfaceAt(float z) {
  const float t = (kPalmFrontZ - z) / (kPalmFrontZ - kBack);
  return kNailY - kFingerBaseDrop - 0.005f - (kDrop - kFingerBaseDrop - 0.005f) * t;
}

// The loft every digit is made with, rings still to add: the tip cap is kDigitTipCap long.
constexpr float kDigitTipCap = 0.14f;
LoftParams DigitLoft(const Digit& d) {
  LoftParams params;
  params.name = d.name;
  params.segments = 18;
  params.startCap = 0.1f;
  params.endCap = kDigitTipCap;
  return params;
}

std::shared_ptr<engine::Mesh> FingerMesh(const Digit& d) {
  constexpr int kRings = 8;
  const float z0 = -0.5f;
  const float z1 = d.tipZ - kDigitTipCap;
  LoftParams params = DigitLoft(d);
  for (int k = 0; k < kRings; ++k) {
    const float z = z0 + (z1 - z0) * static_cast<float>(k) / (kRings - 1);
    const float swell = z < 0 ? 1.06f : 1.0f;  // fuller where the finger meets the palm
    const float halfHeight = d.halfHeight * swell;
    const float top = FingerSurfaceAt(d, z) - kSkinBelowSurface;
    params.rings.push_back({.z = z,
                            .y = top - halfHeight,
                            .halfWidth = d.halfWidth * swell,
                            .halfHeight = halfHeight});
  }
  return MeshKit::Loft(params);
}

std::shared_ptr<engine::Mesh> ThumbMesh(const Digit& d) {
  const float top = kNailY - kThumbDropBelowNails - kSkinBelowSurface;
  LoftParams params = DigitLoft(d);
  for (float z : {-0.25f, 0.1f, 0.45f, d.tipZ - kDigitTipCap}) {
    const float swell = z < 0.2f ? 1.12f : 1.0f;
    params.rings.push_back({.z = z,
                            .y = top - d.halfHeight * swell,
                            .halfWidth = d.halfWidth * swell,
                            .halfHeight = d.halfHeight * swell});
  }
  return MeshKit::Loft(params);
}

std::shared_ptr<engine::Mesh> PalmMesh() {
  LoftParams params;
  params.name = "Palm";
  params.segments = 32;
  params.exponent = 3.2f;
  params.startCap = 0.12f;
  params.endCap = 0.2f;
  constexpr float kHalfHeight = 0.27f;
  const struct {
    float z, halfWidth;
  } kSections[] = {{-1.88f, 0.86f}, {-1.5f, 0.9f}, {-1.0f, 0.96f}, {-0.5f, 1.0f}, {-0.2f, 1.0f}};
  for (const auto& s : kSections) {
    const float top = PalmSurfaceAt(s.z) - kSkinBelowSurface;
    params.rings.push_back(
        {.z = s.z, .y = top - kHalfHeight, .halfWidth = s.halfWidth, .halfHeight = kHalfHeight});
  }
  return MeshKit::Loft(params);
}

// Adds a digit's nail and its start marker to `digit` (in the digit's own space, whose
// surface over the nail lies at `surfaceY`).
void AddNail(engine::GameObject& digit, const Digit& d, float surfaceY,
             const std::shared_ptr<engine::Mesh>& mesh,
             const std::shared_ptr<engine::Material>& material,
             std::vector<engine::MeshRenderer*>& renderers,
             std::vector<engine::Transform*>& starts) {
  const float centreZ = NailCentreZ(d);
  renderers.push_back(BoardParts::AddRenderer(digit, "Nail", mesh, material,
                                              {0, surfaceY - kNailThickness - kNailDome, centreZ}));
  // The game takes the start as this marker less the nail's length along z.
  starts.push_back(BoardParts::AddMarker(digit, "NailStart",
                                         {0, surfaceY - kStartBelowNail, AimZ(d) + d.nailLength}));
}

}  // namespace

std::shared_ptr<const HandMeshes> HandMeshes::Make() {
  auto meshes = std::make_shared<HandMeshes>();
  meshes->palm = PalmMesh();
  for (int i = 0; i < kNailCount; ++i) {
    const Digit& d = kDigits[i];
    meshes->digits[i] = i == 0 ? ThumbMesh(d) : FingerMesh(d);
    meshes->nails[i] = engine::Meshes::Nail({.width = d.nailWidth,
                                             .length = d.nailLength,
                                             .cornerRadius = d.nailWidth * 0.4f,
                                             .thickness = kNailThickness,
                                             .dome = kNailDome,
                                             .segmentsX = 12,
                                             .segmentsZ = 14});
  }
  return meshes;
}

std::function<std::unique_ptr<engine::GameObject>()> HandBoardTemplate(
    std::shared_ptr<const HandMeshes> meshes, const Palette& palette) {
  auto skin = palette.skin;
  auto nail = palette.nail;
  return [meshes, skin, nail] {
    auto root = engine::GameObject::MakeDetached("FemaleHandV2");
    engine::GameObject* model = root->CreateChild("Model");
    model->transform().SetLocalScale({kModelScale, kModelScale, kModelScale});
    model->transform().SetLocalEulerAngles({0, 180, 0});

    std::vector<engine::MeshRenderer*> nailRenderers;
    std::vector<engine::Transform*> nailStarts;

    // The whole hand is solid for the held-down brush, but a hop lands only on the walking
    // surface that the paintable copy of the chosen nail brings along (see
    // PaintableNailTemplate): a brush hopping over the palm, or steered across the other
    // fingers while it rises, keeps flying as the hop was sized.
    constexpr auto kSolid = BoardParts::Surface::Solid;
    BoardParts::AddRenderer(*model, "Palm", meshes->palm, skin);
    BoardParts::AddSurface(*model, "SurfacePalm", 0, kPalmHalfWidth * 2,
                           {kPalmFrontZ, PalmSurfaceAt(kPalmFrontZ)}, {kBack, kNailY - kDrop},
                           kSolid);

    const Digit& thumbDigit = kDigits[0];
    engine::GameObject* thumb = model->CreateChild(thumbDigit.name);
    thumb->transform().SetLocalPosition(kThumbPosition);
    thumb->transform().SetLocalEulerAngles(kThumbEuler);
    BoardParts::AddRenderer(*thumb, "Skin", meshes->digits[0], skin);
    const float thumbSurface = kNailY - kThumbDropBelowNails;
    AddNail(*thumb, thumbDigit, thumbSurface, meshes->nails[0], nail, nailRenderers, nailStarts);
    BoardParts::AddSurface(*thumb, "Surface", 0, thumbDigit.halfWidth * 2,
                           {thumbDigit.tipZ, thumbSurface}, {0.1f, thumbSurface}, kSolid);

    for (int i = 1; i < HandMeshes::kNailCount; ++i) {
      const Digit& d = kDigits[i];
      engine::GameObject* finger = model->CreateChild(d.name);
      finger->transform().SetLocalPosition({d.x, 0, 0});
      BoardParts::AddRenderer(*finger, "Skin", meshes->digits[i], skin);
      AddNail(*finger, d, kNailY, meshes->nails[i], nail, nailRenderers, nailStarts);
      // The ramp overlaps the flat part a little and reaches just past the palm's front edge,
      // so the held-down brush finds no gap a ray could slip through.
      const float width = d.halfWidth * 2;
      BoardParts::AddSurface(*finger, "SurfaceTip", 0, width, {d.tipZ, kNailY},
                             {WalkStart(d), kNailY}, kSolid);
      BoardParts::AddSurface(*finger, "SurfaceRamp", 0, width, {RampStart(d) + 0.03f, kNailY},
                             {kFingerBaseZ, FingerSurfaceAt(d, kFingerBaseZ)}, kSolid);
    }

    // Front is the end that comes first on the course (the wrist), back the far one.
    auto* view = root->AddComponent<game::PaintboardViewController>();
    view->front = BoardParts::AddMarker(*model, "Front", {0, kNailY - kDrop, kBack});
    view->back = BoardParts::AddMarker(*model, "Back", {0, kNailY, kFront});
    view->nailRenderers = std::move(nailRenderers);
    view->nailStart = std::move(nailStarts);
    view->paintableIndices = {1, 2, 3, 4};
    return root;
  };
}

std::function<std::unique_ptr<engine::GameObject>()> PaintableNailTemplate(
    std::shared_ptr<const HandMeshes> meshes, int nailIndex, const Palette& palette) {
  const int index = nailIndex >= 0 && nailIndex < HandMeshes::kNailCount ? nailIndex : 1;
  auto mesh = meshes->nails[index];
  auto material = palette.nail;
  std::string name = PaintableNailName(index);
  // The copy takes the hidden nail's place on its digit; in the nail's own space the digit's
  // walking surface lies at the nail's top and runs from its walk start to the tip.
  const Digit& d = kDigits[index];
  const float centreZ = NailCentreZ(d);
  const SurfacePoint tip{d.tipZ - centreZ, kNailThickness + kNailDome};
  const SurfacePoint walkStart{WalkStart(d) - centreZ, kNailThickness + kNailDome};
  const float width = d.halfWidth * 2;
  return [mesh, material, name, tip, walkStart, width] {
    auto root = engine::GameObject::MakeDetached(name);
    root->AddComponent<engine::MeshRenderer>(mesh, material);
    BoardParts::AddNailPaint(*root);
    BoardParts::AddSurface(*root, "Surface", 0, width, tip, walkStart);
    return root;
  };
}

std::string PaintableNailName(int nailIndex) {
  switch (nailIndex) {
    case 2:
      return "MiddleNail";
    case 3:
      return "IndexNail";
    case 4:
      return "PinkyNail";
    default:
      return "PointerNail";
  }
}

}  // namespace content
