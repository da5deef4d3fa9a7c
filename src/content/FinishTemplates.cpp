#include "content/FinishTemplates.h"

#include "content/BoardParts.h"
#include "content/MeshKit.h"
#include "content/Palette.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Meshes.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/TextLabel.h"
#include "engine/scene/GameObject.h"
#include "game/views/AutoReturnViewController.h"
#include "game/views/BetterRotationScript.h"
#include "game/views/PolishViewController.h"
#include "game/views/StarViewController.h"
#include "game/views/StarboardViewController.h"

namespace content {

namespace {

// How the course builder places the container; its mesh undoes this to stand upright.
const engine::Vec3 kContainerEuler{-90, 90, 0};
const engine::Vec3 kContainerScale{60, 70, 60};

constexpr float kBoardDepthBehind = 6.0f;
const engine::Vec3 kBoardSize{6.0f, 1.8f, 0.3f};

}  // namespace

std::function<std::unique_ptr<engine::GameObject>()> PolishContainerTemplate(
    const Palette& palette) {
  // An open bottle of polish, in world shape, standing on its base at the end block's top:
  // a clear glass bottle with a neck, filled nearly to the top with the level's polish (the
  // container's own renderer, which its view colours), the neck open. The brush's cap comes
  // down over the neck at the finish, closing the bottle.
  const engine::Mat4 placement = MeshKit::Trs({}, kContainerEuler, kContainerScale);
  const auto upright = [&](const std::shared_ptr<engine::Mesh>& mesh, const char* name) {
    return MeshKit::Transformed(*mesh, glm::inverse(placement), name);
  };
  // The neck is narrower than the brush's cap and starts where the sunk cap's rim comes down.
  const engine::BottleParams glassShape{.bodyRadius = 0.75f,
                                        .bodyHeight = 0.36f,
                                        .shoulderHeight = 0.15f,
                                        .neckRadius = 0.19f,
                                        .neckHeight = 0.49f,
                                        .edgeRadius = 0.12f,
                                        .segments = 48};
  const engine::BottleParams polishShape{.bodyRadius = 0.68f,
                                         .bodyHeight = 0.33f,
                                         .shoulderHeight = 0.13f,
                                         .neckRadius = 0.13f,
                                         .neckHeight = 0.44f,
                                         .edgeRadius = 0.1f,
                                         .segments = 48};
  const float glassHeight =
      glassShape.bodyHeight + glassShape.shoulderHeight + glassShape.neckHeight;
  auto glassMesh = upright(engine::Meshes::Bottle(glassShape), "PolishBottleGlass");
  auto liquidMesh = upright(
      MeshKit::Transformed(*engine::Meshes::Bottle(polishShape), MeshKit::Trs({0, 0.04f, 0})),
      "PolishBottleLiquid");
  auto openingMesh = upright(
      MeshKit::Transformed(
          *engine::Meshes::Cylinder({.radius = glassShape.neckRadius * 0.75f, .height = 0.02f}),
          MeshKit::Trs({0, glassHeight - 0.005f, 0})),
      "PolishBottleOpening");
  // The gloss is the glass's: the polish behind it shows its colour, without a clear coat.
  auto polish = engine::Material::Make({.name = "Polish",
                                        .kind = engine::MaterialKind::Lit,
                                        .color = palette.polish->color(),
                                        .glossiness = 0.3f});
  auto glass = engine::Material::Make({.name = "PolishGlass",
                                       .kind = engine::MaterialKind::Lit,
                                       .color = {0.95f, 0.97f, 1.0f, 0.18f},
                                       .glossiness = 0.97f});
  auto opening = engine::Material::Make({.name = "PolishOpening",
                                         .kind = engine::MaterialKind::Lit,
                                         .color = {0.16f, 0.05f, 0.10f, 1},
                                         .glossiness = 0.3f});
  return [=] {
    auto root = engine::GameObject::MakeDetached("polishContainer");
    root->AddComponent<engine::MeshRenderer>(liquidMesh, polish);
    BoardParts::AddRenderer(*root, "Glass", glassMesh, glass);
    BoardParts::AddRenderer(*root, "Opening", openingMesh, opening);
    root->AddComponent<game::PolishViewController>();
    return root;
  };
}

std::function<std::unique_ptr<engine::GameObject>()> StarBoardTemplate(const Palette& palette) {
  auto board = MeshKit::Transformed(*engine::Meshes::Box({.size = kBoardSize}),
                                    MeshKit::Trs({0, 0, kBoardDepthBehind}), "StarBoard");
  auto material = palette.board;
  const float front = kBoardDepthBehind - kBoardSize.z * 0.5f;
  return [board, material, front] {
    auto root = engine::GameObject::MakeDetached("starBoard");
    root->AddComponent<engine::MeshRenderer>(board, material);
    auto* view = root->AddComponent<game::StarboardViewController>();
    view->starContainer = BoardParts::AddMarker(*root, "StarContainer", {-1.9f, 0, front - 0.02f});
    engine::GameObject* label = root->CreateChild("Label");
    label->transform().SetLocalPosition({0.9f, -0.05f, front - 0.01f});
    auto* text = label->AddComponent<engine::TextLabel>("x1");
    text->SetCharacterHeight(1.0f);
    text->SetFaceCamera(false);
    text->SetAlignment(engine::LabelAlignment::Center);
    text->SetColor(engine::Color::White());
    view->text = text;
    return root;
  };
}

std::function<std::unique_ptr<engine::GameObject>()> StarTemplate(const Palette& palette) {
  // Turned to face along x: a star shows its face when turned a quarter round (as the stars
  // are on the finish boards, and facing out of the ring around the cap).
  auto star = MeshKit::Transformed(
      *engine::Meshes::Star({.outerRadius = 0.15f, .innerRadius = 0.065f, .depth = 0.05f}),
      MeshKit::Trs({0, 0, 0}, {0, 90, 0}), "Star");
  auto gold = palette.gold;
  return [star, gold] {
    auto root = engine::GameObject::MakeDetached("Star");
    root->AddComponent<engine::MeshRenderer>(star, gold);
    auto* spin = root->AddComponent<game::BetterRotationScript>();
    spin->rotateSpace = game::BetterRotationScript::spaceEnum::Local;
    root->AddComponent<game::StarViewController>()->brs = spin;
    return root;
  };
}

std::function<std::unique_ptr<engine::GameObject>()> StarFxTemplate() {
  return [] {
    auto root = engine::GameObject::MakeDetached("StarFX");
    root->AddComponent<engine::ParticleSystem>(
        engine::ParticleSystem::Settings{.startColor = {1.0f, 0.85f, 0.3f, 1},
                                         .startSize = 0.14f,
                                         .startSpeed = 3.5f,
                                         .lifetime = 1.0f,
                                         .burstCount = 48,
                                         .gravityModifier = 0.4f,
                                         .spread = 180,
                                         .playOnEnable = true});
    root->AddComponent<game::AutoReturnViewController>()->lifeTime = 2.0f;
    return root;
  };
}

}  // namespace content
