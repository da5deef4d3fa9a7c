/*
 * Checks that mesh renderers report correct world bounds and drawn colours, then exercises
 * materials, sky gradients and textures on their own. The fixture owns an engine and one box mesh,
 * and its tests hang renderers on game objects, change a transform, material or property block,
 * and read the result back at once without running a frame. Colour reaches drawnColor() by two
 * routes: the renderer's material, which several renderers may share, and its own property block.
 * The plain tests at the end build materials and textures directly and need no engine.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>

#include "engine/app/Engine.h"
#include "engine/core/Log.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Meshes.h"
#include "engine/render/RenderRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/support/EngineWith.h"

namespace {

using TestEngine = testing_support::EngineWith<engine::RenderRegistry>;

using engine::Color;
using engine::GameObject;
using engine::Material;
using engine::MaterialPropertyBlock;
using engine::MeshRenderer;
using engine::Vec3;

void ExpectNear(const Vec3& actual, const Vec3& expected, float eps = 1e-4f) {
  EXPECT_NEAR(actual.x, expected.x, eps);
  EXPECT_NEAR(actual.y, expected.y, eps);
  EXPECT_NEAR(actual.z, expected.z, eps);
}

class MeshRendererTest : public testing::Test {
 protected:
  // A null material leaves the renderer without one, a state some tests rely on. The returned
  // pointer does not own the component, so it must not be used once its object is destroyed.
  MeshRenderer* MakeRenderer(const std::string& name, std::shared_ptr<Material> material,
                             GameObject* parent = nullptr) {
    GameObject* go = GameObject::Create(name, parent ? &parent->transform() : nullptr);
    return go->AddComponent<MeshRenderer>(box_, std::move(material));
  }

  // Declared first so that the engine is built before the mesh and torn down after it; members are
  // destroyed in reverse order.
  TestEngine engine_;
  std::shared_ptr<engine::Mesh> box_ = engine::Meshes::Box({.size = {1, 2, 3}});
};

TEST_F(MeshRendererTest, WorldBoundsFollowPositionRotationAndNonUniformScale) {
  // For the yaw 45 case: depth 3 scaled by 3 gives a footprint of 1 by 9, and turned by 45 degrees
  // it spans (1 + 9) / sqrt(2), about 7.07, along both x and z.
  const float root2 = std::sqrt(2.0f);
  struct Case {
    const char* name;
    Vec3 parentScale, position, euler, scale;
    // Expected world box. In the scaled parent case the parent's z scale of 2 moves the child from
    // z 1 to z 2, and it stretches the already turned box from 3 x 2 x 1 to 3 x 2 x 2.
    Vec3 center, size;
  } cases[] = {
      {"identity", {1, 1, 1}, {0, 0, 0}, {0, 0, 0}, {1, 1, 1}, {0, 0, 0}, {1, 2, 3}},
      {"moved", {1, 1, 1}, {1, -2, 5}, {0, 0, 0}, {1, 1, 1}, {1, -2, 5}, {1, 2, 3}},
      {"scaled", {1, 1, 1}, {0, 0, 0}, {0, 0, 0}, {2, 0.5f, 1}, {0, 0, 0}, {2, 1, 3}},
      {"yaw 90", {1, 1, 1}, {0, 0, 0}, {0, 90, 0}, {1, 1, 1}, {0, 0, 0}, {3, 2, 1}},
      // Scale applies in the object's own axes, before its rotation.
      {"scaled then yaw 90", {1, 1, 1}, {0, 0, 0}, {0, 90, 0}, {2, 1, 1}, {0, 0, 0}, {3, 2, 2}},
      {"roll 90", {1, 1, 1}, {0, 0, 0}, {0, 0, 90}, {1, 1, 1}, {0, 0, 0}, {2, 1, 3}},
      {"yaw 45",
       {1, 1, 1},
       {0, 0, 0},
       {0, 45, 0},
       {1, 1, 3},
       {0, 0, 0},
       {10 / root2, 2, 10 / root2}},
      {"scaled parent", {1, 1, 2}, {0, 0, 1}, {0, 90, 0}, {1, 1, 1}, {0, 0, 2}, {3, 2, 2}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameObject* parent = GameObject::Create("parent");
    parent->transform().SetLocalScale(c.parentScale);
    MeshRenderer* r = MakeRenderer("box", nullptr, parent);
    r->transform().SetLocalPosition(c.position);
    r->transform().SetLocalEulerAngles(c.euler);
    r->transform().SetLocalScale(c.scale);
    // No frame runs between the setters and this read, so bounds must reflect the transform as it
    // stands at the call.
    ExpectNear(r->bounds().center, c.center);
    ExpectNear(r->bounds().size(), c.size);
    // The box hangs below this parent, so r must not be touched from here on; each case builds a
    // new pair.
    engine_.scene().DestroyImmediate(parent);
  }
}

TEST_F(MeshRendererTest, BoundsOfAnOffCentreMeshMoveWithTheObject) {
  auto mesh = std::make_shared<engine::Mesh>();
  // Positions alone are enough for bounds, no indices are needed. All z are 0, so the expected
  // depth is 0 as well.
  mesh->SetPositions({{1, 0, 0}, {3, 0, 0}, {1, 1, 0}});
  GameObject* go = GameObject::Create("offset");
  auto* r = go->AddComponent<MeshRenderer>(mesh);
  go->transform().SetPosition({0, 0, 10});
  go->transform().SetEulerAngles({0, 180, 0});
  // The local box spans x 1..3; turned to face -z it spans x -3..-1.
  ExpectNear(r->bounds().center, {-2, 0.5f, 10});
  ExpectNear(r->bounds().size(), {2, 1, 0});
}

TEST_F(MeshRendererTest, MaterialIsCopiedOnFirstUseAndTheSharedOneIsLeftAlone) {
  auto shared = Material::Make({.name = "Polish", .color = Color::Red()});
  MeshRenderer* brush = MakeRenderer("brush", shared);
  MeshRenderer* other = MakeRenderer("other", shared);

  // Reading the shared material must come first: it has to leave the renderer without a copy,
  // while the material() call below creates one.
  EXPECT_EQ(brush->sharedMaterial(), shared);
  EXPECT_FALSE(brush->hasOwnMaterial());
  // The copy belongs to brush alone and takes the place of the shared material there, so
  // recolouring it must reach neither shared nor other.
  Material* own = brush->material();
  own->SetColor({0, 0, 1, 1});
  EXPECT_NE(own, shared.get());
  EXPECT_EQ(brush->material(), own) << "later calls return the same copy";
  EXPECT_EQ(brush->sharedMaterial().get(), own) << "the renderer now draws with its copy";
  EXPECT_EQ(own->name(), "Polish (Instance)");
  EXPECT_EQ(shared->color(), Color::Red());
  EXPECT_EQ(other->sharedMaterial(), shared);
  EXPECT_EQ(other->drawnColor(), Color::Red());
  EXPECT_EQ(brush->drawnColor(), (Color{0, 0, 1, 1}));

  // A new shared material replaces the copy.
  auto fresh = Material::Make({.name = "Fresh"});
  brush->SetSharedMaterial(fresh);
  EXPECT_FALSE(brush->hasOwnMaterial());
  EXPECT_EQ(brush->sharedMaterial(), fresh);
  // With the old copy gone, material() has to copy again, this time from the new shared material,
  // instead of handing out the shared one.
  EXPECT_NE(brush->material(), fresh.get());
}

TEST_F(MeshRendererTest, MaterialOfARendererWithoutOneIsADefaultCopy) {
  MeshRenderer* r = MakeRenderer("bare", nullptr);
  // Must be read before material() is called, since that call gives the renderer a material.
  // Without one, the colour counts as white.
  EXPECT_EQ(r->drawnColor(), Color::White());
  ASSERT_NE(r->material(), nullptr);
  EXPECT_EQ(r->material()->kind(), engine::MaterialKind::Lit);
  EXPECT_TRUE(r->hasOwnMaterial());
}

TEST_F(MeshRendererTest, PropertyBlocksKeepColoursPerRendererOnOneSharedMaterial) {
  auto shared = Material::Make({.name = "Board", .color = Color::White()});
  MeshRenderer* a = MakeRenderer("a", shared);
  MeshRenderer* b = MakeRenderer("b", shared);
  MeshRenderer* untouched = MakeRenderer("c", shared);

  // The way a starboard sets its colour: read the current block, change it, write it back.
  for (auto [renderer, color] :
       {std::pair{a, Color{1, 0, 0, 1}}, std::pair{b, Color{0, 1, 0, 1}}}) {
    // SetPropertyBlock replaces the whole block, so writing a block that was not first filled from
    // the renderer would drop its other properties.
    MaterialPropertyBlock block;
    renderer->GetPropertyBlock(block);
    block.SetColor(MaterialPropertyBlock::kColor, color);
    renderer->SetPropertyBlock(block);
  }
  EXPECT_EQ(a->drawnColor(), (Color{1, 0, 0, 1}));
  EXPECT_EQ(b->drawnColor(), (Color{0, 1, 0, 1}));
  EXPECT_EQ(untouched->drawnColor(), Color::White());
  EXPECT_EQ(shared->color(), Color::White());
  // Tinting through a block must not trigger the copy that material() makes; all three renderers
  // stay on one material.
  EXPECT_EQ(a->sharedMaterial(), shared);
  EXPECT_FALSE(a->hasOwnMaterial());

  // Reading back gives what was set; other properties survive a colour change.
  MaterialPropertyBlock block;
  a->GetPropertyBlock(block);
  // Set through kColor above and read by its literal name here, so both must mean the same
  // property.
  EXPECT_EQ(block.GetColor("_Color"), (Color{1, 0, 0, 1}));
  block.SetColor("_EmissionColor", Color::Black());
  block.SetColor("_Color", Color::Magenta());
  a->SetPropertyBlock(block);
  // A second block, so that the values checked come from the renderer and not from the local one
  // just edited.
  MaterialPropertyBlock again;
  a->GetPropertyBlock(again);
  EXPECT_EQ(again.GetColor("_EmissionColor"), Color::Black());
  EXPECT_EQ(a->drawnColor(), Color::Magenta());

  // An empty block hands the colour back to the material.
  a->SetPropertyBlock(MaterialPropertyBlock{});
  EXPECT_EQ(a->drawnColor(), Color::White());
}

TEST_F(MeshRendererTest, DrawnColourIsTheMaterialColourTimesTheBlockColour) {
  // Colours multiply channel by channel, alpha included, and a missing factor counts as white.
  // Tinted times block: (0.5, 1, 0.5) by (1, 0.5, 0.5) gives (0.5, 0.5, 0.25).
  struct Case {
    const char* name;
    std::optional<Color> material;  // none: the renderer has no material
    std::optional<Color> block;     // none: no "_Color" in its block
    Color drawn;
  } const cases[] = {
      {"material alone", Color{0.8f, 0.4f, 0.2f, 1}, std::nullopt, {0.8f, 0.4f, 0.2f, 1}},
      {"white material, block colour",
       Color::White(),
       Color{0.1f, 0.3f, 0.9f, 1},
       {0.1f, 0.3f, 0.9f, 1}},
      {"tinted material times block",
       Color{0.5f, 1, 0.5f, 1},
       Color{1, 0.5f, 0.5f, 1},
       {0.5f, 0.5f, 0.25f, 1}},
      {"alphas multiply", Color{1, 1, 1, 0.5f}, Color{1, 1, 1, 0.5f}, {1, 1, 1, 0.25f}},
      {"no material, block colour",
       std::nullopt,
       Color{0.2f, 0.4f, 0.6f, 1},
       {0.2f, 0.4f, 0.6f, 1}},
      {"neither", std::nullopt, std::nullopt, Color::White()},
  };
  for (const Case& c : cases) {
    MeshRenderer* r =
        MakeRenderer(c.name, c.material ? Material::Make({.color = *c.material}) : nullptr);
    // Cases without a block colour never call SetPropertyBlock, so they also cover a renderer
    // whose block was never set.
    if (c.block) {
      MaterialPropertyBlock block;
      block.SetColor(MaterialPropertyBlock::kColor, *c.block);
      r->SetPropertyBlock(block);
    }
    const Color drawn = r->drawnColor();
    EXPECT_NEAR(drawn.r, c.drawn.r, 1e-6f) << c.name;
    EXPECT_NEAR(drawn.g, c.drawn.g, 1e-6f) << c.name;
    EXPECT_NEAR(drawn.b, c.drawn.b, 1e-6f) << c.name;
    EXPECT_NEAR(drawn.a, c.drawn.a, 1e-6f) << c.name;
  }
}

// The argument runs from -1 at the bottom through 0 at the horizon to 1 at the top, and values
// beyond are clamped, so -3 gives the bottom colour. At 0.5 the result is midway between white and
// blue: (0.5, 0.5, 1).
TEST(MaterialTest, SkyGradientBlendsFromTheHorizon) {
  const engine::SkyGradient sky{
      .top = {0, 0, 1, 1}, .horizon = {1, 1, 1, 1}, .bottom = {0, 0, 0, 1}};
  EXPECT_EQ(sky.Evaluate(1), sky.top);
  EXPECT_EQ(sky.Evaluate(0), sky.horizon);
  EXPECT_EQ(sky.Evaluate(-1), sky.bottom);
  EXPECT_EQ(sky.Evaluate(0.5f), (Color{0.5f, 0.5f, 1, 1}));
  EXPECT_EQ(sky.Evaluate(-3), sky.bottom);
}

TEST(MaterialTest, CopiesShareATextureThatStaysAlive) {
  auto texture = std::make_shared<engine::Texture2D>(4, 4);
  // Kept for comparison, because the shared pointer is moved away below and will be empty.
  engine::Texture2D* raw = texture.get();
  Material original;
  original.SetTexture(std::move(texture));
  const Material copy = original;
  // The cast selects the raw pointer overload; a bare nullptr would convert to a shared pointer
  // just as well. After this call only the copy's share keeps the texture alive.
  original.SetTexture(static_cast<engine::Texture2D*>(nullptr));
  ASSERT_EQ(copy.texture(), raw);
  EXPECT_EQ(copy.texture()->width(), 4);
  EXPECT_EQ(original.texture(), nullptr);
}

TEST(Texture2DTest, EveryTextureAndEveryCopyHasAnIdOfItsOwn) {
  engine::Texture2D a(2, 2, {255, 0, 0, 255});
  engine::Texture2D b(2, 2, {255, 0, 0, 255});
  EXPECT_NE(a.id(), b.id()) << "same size, texels and version, still two textures";

  a.SetPixel(0, 0, {0, 255, 0, 255});
  const engine::Texture2D copy(a);
  // A copy takes over texels and version but not the id, so a version says something only together
  // with the id it belongs to.
  EXPECT_NE(copy.id(), a.id());
  EXPECT_EQ(copy.GetPixel(0, 0), (engine::Rgba8{0, 255, 0, 255}));
  EXPECT_EQ(copy.version(), a.version());

  // Assigned over, b stays the texture it was, with new texels a renderer must send again.
  const std::uint64_t id = b.id();
  // Taken before the assignment, as the new version must exceed both. The id of b does not change,
  // so the version is the only sign that its texels did.
  const std::uint64_t before = std::max(a.version(), b.version());
  b = a;
  EXPECT_EQ(b.id(), id);
  EXPECT_GT(b.version(), before);
  EXPECT_EQ(b.GetPixel(0, 0), (engine::Rgba8{0, 255, 0, 255}));
}

TEST(Texture2DTest, VersionGrowsOnlyWhenTexelsChange) {
  engine::Texture2D t(3, 2, {10, 20, 30, 255});
  const auto v0 = t.version();
  // Writes the value the texel already has, which must not count as a change.
  t.SetPixel(2, 1, {10, 20, 30, 255});
  EXPECT_EQ(t.version(), v0);
  t.SetPixel(2, 1, {1, 2, 3, 4});
  EXPECT_GT(t.version(), v0);
  EXPECT_EQ(t.GetPixel(2, 1), (engine::Rgba8{1, 2, 3, 4}));
  // Index is y * width + x, here 1 * 3 + 2 = 5.
  EXPECT_EQ(t.data()[5], (engine::Rgba8{1, 2, 3, 4})) << "rows are stored bottom up, x fastest";
  // Channels are clamped to 0..1 and then rounded: 0.5 * 255 = 127.5 becomes 128, -1 becomes 0 and
  // 2 becomes 255.
  EXPECT_EQ(engine::Rgba8::FromColor({1, 0.5f, -1, 2}), (engine::Rgba8{255, 128, 0, 255}));

  // The capture has to exist before the texture, since the constructor does the logging. Sizes out
  // of range are clamped, 0 up to 1 and 100000 down to 8192.
  engine::LogCapture log;
  engine::Texture2D bad(0, 100000);
  EXPECT_EQ(bad.width(), 1);
  EXPECT_EQ(bad.height(), 8192);
  EXPECT_TRUE(log.Contains("Texture width of 0"));
}

}  // namespace
