/*
 * Builds the fixed parts of a course: the level root with its scenery, the paintable platform
 * block and the round end block. Each function makes its meshes once and returns a builder that
 * shares them among instances. The two blocks are modelled at about unit size and rely on whoever
 * places them to scale them, so small offsets here grow with that scale.
 */
#include "content/CourseTemplates.h"

#include <string>

#include "content/BoardParts.h"
#include "content/MeshKit.h"
#include "content/Palette.h"
#include "engine/paint/PaintableTexture.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/LayerMask.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Meshes.h"
#include "engine/scene/GameObject.h"
#include "game/views/LevelViewController.h"
#include "game/views/PlatformViewController.h"
#include "game/views/RoundblockViewController.h"

namespace content {

namespace {

// A block 20 tall centred at y = -11.3 has its bottom at -11.3 - 10 = -21.3.
constexpr float kFloorY = -21.3f;  // where the platform blocks end
constexpr float kEndBlockBottom = -0.0575f;
constexpr float kEndBlockTop = 0.9425f;
constexpr float kEndBlockDisc = 0.005f;  // the top disc's share of the height

}  // namespace

std::function<std::unique_ptr<engine::GameObject>()> LevelTemplate(const Palette& palette) {
  auto floor = engine::Meshes::Plane({.size = {90, 460}});
  auto bottle = engine::Meshes::Bottle({.bodyRadius = 2.2f,
                                        .bodyHeight = 5.0f,
                                        .shoulderHeight = 1.2f,
                                        .neckRadius = 0.9f,
                                        .neckHeight = 1.0f,
                                        .edgeRadius = 0.4f});
  // Body, shoulder and neck add up to 7.2. The cap is 6 tall and centred at 10.2, so it starts at
  // 7.2, right on the neck. The lift is part of the mesh, so the cap object needs no position
  // under its bottle.
  auto bottleCap = MeshKit::Transformed(
      *engine::Meshes::Cylinder({.radius = 1.05f, .height = 6.0f}), MeshKit::Trs({0, 10.2f, 0}));
  auto floorMaterial = palette.floor;
  auto glass = palette.decor;
  auto black = palette.cap;

  return [=] {
    auto root = engine::GameObject::MakeDetached("Level1");
    root->AddComponent<game::LevelViewController>();
    engine::GameObject* scenery = root->CreateChild("Scenery");
    BoardParts::AddRenderer(*scenery, "Floor", floor, floorMaterial, {0, kFloorY, 190});
    // Giant polish bottles line the course on both sides, like a salon shelf seen from a nail.
    int n = 0;
    // Runs from z = -20 to 396, which gives 14 pairs. The right-hand bottles stand 16 further on,
    // half the spacing, so the rows are staggered and the last one is at 412, still on the floor
    // that ends at 420.
    for (float z = -20; z <= 400; z += 32, ++n) {
      for (const float side : {-1.0f, 1.0f}) {
        const std::string name = "Bottle" + std::to_string(n) + (side < 0 ? "L" : "R");
        engine::MeshRenderer* body = BoardParts::AddRenderer(
            *scenery, name, bottle, glass, {side * 17.0f, kFloorY, z + (side < 0 ? 0.0f : 16.0f)});
        BoardParts::AddRenderer(*body->gameObject(), "Cap", bottleCap, black);
      }
    }
    return root;
  };
}

std::function<std::unique_ptr<engine::GameObject>()> PlatformBlockTemplate(const Palette& palette) {
  auto cube = engine::Meshes::Box();
  auto top = engine::Meshes::Plane();
  auto side = palette.platform;
  auto surface = palette.platformTop;
  return [=] {
    auto root = engine::GameObject::MakeDetached("PlatformBlock");
    root->AddComponent<engine::MeshRenderer>(cube, side);
    root->AddComponent<engine::BoxCollider>();
    // A thin skin over the top face carries the paint, so that only the top takes it.
    engine::MeshRenderer* skin =
        BoardParts::AddRenderer(*root, "PaintSurface", top, surface, {0, 0.5005f, 0});
    // The skin lies 0.0005 above the cube's top face at 0.5. With the block scaled to 20 in height
    // that is 0.01 world units, which keeps the two faces from flickering through each other.
    auto* paint = skin->gameObject()->AddComponent<engine::PaintableTexture>(
        engine::PaintableTexture::Options{.width = 64, .height = 128});
    auto* view = root->AddComponent<game::PlatformViewController>();
    view->gameElementType = game::GameElementType::ENVIRONMENT;
    view->paintableTexture = paint;
    // Has to come after the skin is added, since the layer reaches only the children that exist at
    // this point.
    root->SetLayerRecursively(engine::LayerMask::NameToLayer("PlatformBlock"));
    return root;
  };
}

std::function<std::unique_ptr<engine::GameObject>()> EndBlockTemplate(const Palette& palette) {
  // The body stops where the disc begins, at 0.9375, so the two meet without overlapping and the
  // top can have its own material. Scaled by 20 in height, the disc is 0.1 thick.
  const float bodyTop = kEndBlockTop - kEndBlockDisc;
  auto body = MeshKit::Transformed(
      *engine::Meshes::Cylinder(
          {.radius = 0.5f, .height = bodyTop - kEndBlockBottom, .segments = 48}),
      MeshKit::Trs({0, (bodyTop + kEndBlockBottom) * 0.5f, 0}));
  auto disc = MeshKit::Transformed(
      *engine::Meshes::Cylinder({.radius = 0.5f, .height = kEndBlockDisc, .segments = 48}),
      MeshKit::Trs({0, kEndBlockTop - kEndBlockDisc * 0.5f, 0}));
  auto sideMaterial = palette.endBlock;
  auto topMaterial = palette.endBlockTop;
  return [=] {
    auto root = engine::GameObject::MakeDetached("Endblock");
    root->AddComponent<engine::MeshRenderer>(body, sideMaterial);
    BoardParts::AddRenderer(*root, "Top", disc, topMaterial);
    auto* view = root->AddComponent<game::RoundblockViewController>();
    // As a child, the marker moves and scales with the block and stays on its top.
    view->topPosition = BoardParts::AddMarker(*root, "TopPosition", {0, kEndBlockTop, 0});
    return root;
  };
}

}  // namespace content
