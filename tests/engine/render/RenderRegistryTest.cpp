/*
 * Checks that the registry lists exactly the drawable components that are enabled on active
 * objects in the scene, and in a stable order. Components enter and leave the lists as they are
 * enabled, hidden, adopted or destroyed, with no registration call in the tests. Destroying takes
 * effect when a frame runs, so the tests run one before looking again. Two further tests cover the
 * version counter of text labels and render settings that live and die with their engine.
 */
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "engine/app/Engine.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Meshes.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderRegistry.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextLabel.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/support/EngineWith.h"

namespace {

using TestEngine = testing_support::EngineWith<engine::RenderRegistry>;

using engine::GameObject;
using engine::MeshRenderer;
using engine::RenderRegistry;
using Renderers = std::vector<MeshRenderer*>;

class RenderRegistryTest : public testing::Test {
 protected:
  MeshRenderer* Renderer(const char* name, GameObject* parent = nullptr) {
    GameObject* go = GameObject::Create(name, parent ? &parent->transform() : nullptr);
    return go->AddComponent<MeshRenderer>(mesh_);
  }
  // Returns the registry's own list by reference, not a snapshot, so it is fetched anew for each
  // check.
  const Renderers& Listed() {
    return engine::Engine::Get<engine::RenderRegistry>().meshRenderers();
  }

  TestEngine engine_;
  std::shared_ptr<engine::Mesh> mesh_ = engine::Meshes::Box();
};

TEST_F(RenderRegistryTest, ListsRenderersWhileEnabledOnActiveObjectsInAStableOrder) {
  GameObject* course = GameObject::Create("Course");
  MeshRenderer* a = Renderer("a", course);
  MeshRenderer* b = Renderer("b");
  // A skinned renderer is listed among the mesh renderers, in the same order of arrival, not in a
  // list of its own.
  auto* skinned = GameObject::Create("brush")->AddComponent<engine::SkinnedMeshRenderer>(mesh_);
  EXPECT_EQ(Listed(), (Renderers{a, b, skinned}));
  EXPECT_TRUE(a->isVisible());

  a->SetEnabled(false);
  EXPECT_EQ(Listed(), (Renderers{b, skinned}));
  EXPECT_FALSE(a->isVisible());
  a->SetEnabled(true);
  EXPECT_EQ(Listed(), (Renderers{b, skinned, a})) << "back at the end, order otherwise kept";

  course->SetActive(false);  // a parent going inactive hides its children
  EXPECT_EQ(Listed(), (Renderers{b, skinned}));
  // Showing the parent puts a back at the end, behind skinned, just as enabling it did.
  course->SetActive(true);

  engine_.scene().Destroy(b->gameObject());
  // Destroy only marks the object; b leaves the list when this frame runs and must not be
  // dereferenced afterwards.
  engine_.Frame(1 / 60.0f);
  EXPECT_EQ(Listed(), (Renderers{skinned, a}));

  // Built detached (a template), listed only once it is adopted into the scene.
  auto detached = GameObject::MakeDetached("template");
  // The pointer is taken before ownership moves into the scene and stays valid, because adoption
  // moves the owner and not the component.
  auto* late = detached->AddComponent<MeshRenderer>(mesh_);
  EXPECT_EQ(Listed().size(), 2u);
  engine_.scene().Adopt(std::move(detached));
  EXPECT_EQ(Listed(), (Renderers{skinned, a, late}));
}

TEST_F(RenderRegistryTest, ListsTheOtherDrawablesToo) {
  GameObject* go = GameObject::Create("Starboard");
  auto* label = go->AddComponent<engine::TextLabel>("x50");
  auto* sprite = go->AddComponent<engine::SpriteRenderer>(engine::Color::Red());
  auto* fx = go->AddComponent<engine::ParticleSystem>();
  GameObject* sun = GameObject::Create("Sun");
  // Pitched about x, since the light's direction is taken from its object's rotation.
  sun->transform().SetEulerAngles({90, 0, 0});
  auto* light = sun->AddComponent<engine::Light>(engine::Color::White(), 1.2f);

  RenderRegistry* registry = &engine::Engine::Get<engine::RenderRegistry>();
  EXPECT_EQ(registry->textLabels(), std::vector<engine::TextLabel*>{label});
  EXPECT_EQ(registry->spriteRenderers(), std::vector<engine::SpriteRenderer*>{sprite});
  EXPECT_EQ(registry->particleSystems(), std::vector<engine::ParticleSystem*>{fx});
  ASSERT_EQ(registry->lights(), std::vector<engine::Light*>{light});
  EXPECT_NEAR(light->direction().y, -1, 1e-5f) << "pitched 90 degrees the sun shines down";

  // Destroying an object takes all of its components with it, so one call must empty three lists.
  engine_.scene().Destroy(go);
  engine_.scene().Destroy(sun);
  engine_.Frame(1 / 60.0f);
  EXPECT_TRUE(registry->textLabels().empty());
  EXPECT_TRUE(registry->spriteRenderers().empty());
  EXPECT_TRUE(registry->particleSystems().empty());
  EXPECT_TRUE(registry->lights().empty());
}

TEST_F(RenderRegistryTest, ADestroyedComponentLeavesTheListAtTheEndOfTheFrame) {
  MeshRenderer* a = Renderer("a");
  MeshRenderer* b = Renderer("b");
  // Destroys the component itself, where the other tests destroy the object that carries it.
  engine_.scene().Destroy(a);
  engine_.Frame(1 / 60.0f);
  EXPECT_EQ(Listed(), (Renderers{b}));
}

TEST(TextLabelTest, VersionGrowsWithEveryVisibleChange) {
  engine::TextLabel label("x1");
  auto v = label.version();
  // Setting the same text again changes nothing visible, so the version has to stay.
  label.SetText("x1");
  EXPECT_EQ(label.version(), v);
  label.SetText("x50");
  EXPECT_GT(label.version(), v);
  v = label.version();
  label.SetAlignment(engine::LabelAlignment::Left);
  label.SetColor(engine::Color::Black());
  // A negative height is clamped to 0, which still differs from the old height and counts as a
  // change.
  label.SetCharacterHeight(-1);
  EXPECT_EQ(label.characterHeight(), 0);
  // One step for each of the three setters above.
  EXPECT_EQ(label.version(), v + 3);
}

TEST(RenderSettingsTest, SettingsBelongToTheEngineAndStartOverWithANewOne) {
  // Watches the material without keeping it alive, so it shows when the last owner lets go.
  std::weak_ptr<engine::Material> sky;
  {
    TestEngine engine;
    // Each engine needs its own store registered before its settings are used.
    engine::RenderSettings::RegisterStore(engine);
    EXPECT_EQ(engine::RenderSettings::skybox(), nullptr);
    EXPECT_FALSE(engine::RenderSettings::fog());
    auto material = engine::Material::Make({.name = "Sky", .kind = engine::MaterialKind::Sky});
    sky = material;
    // Moved, not copied, so that no local pointer keeps the material alive and the check below
    // tests the settings alone.
    engine::RenderSettings::SetSkybox(std::move(material));
    engine::RenderSettings::SetFog(true);
    engine::RenderSettings::SetFogColor({0.2f, 0.3f, 0.4f, 1});
    // An end of 10 lies before the start of 30 and is raised to 30.
    engine::RenderSettings::SetFogDistances(30, 10);
    ASSERT_NE(engine::RenderSettings::skybox(), nullptr);
    EXPECT_EQ(engine::RenderSettings::skybox()->name(), "Sky");
    EXPECT_FALSE(sky.expired()) << "the settings keep the sky alive";
    EXPECT_TRUE(engine::RenderSettings::fog());
    EXPECT_EQ(engine::RenderSettings::fogColor(), (engine::Color{0.2f, 0.3f, 0.4f, 1}));
    EXPECT_EQ(engine::RenderSettings::fogEndDistance(), 30) << "the end is never before the start";
  }
  // The engine went out of scope with the block and took its settings, and so the material, with
  // it.
  EXPECT_TRUE(sky.expired());
  engine::RenderSettings::SetFog(true);  // no engine: ignored
  EXPECT_FALSE(engine::RenderSettings::fog());
  // A second engine must start from the defaults, with nothing left from the first or from the
  // call made between them.
  TestEngine next;
  engine::RenderSettings::RegisterStore(next);
  EXPECT_EQ(engine::RenderSettings::skybox(), nullptr);
  EXPECT_FALSE(engine::RenderSettings::fog());
}

}  // namespace
