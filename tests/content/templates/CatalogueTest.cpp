/*
 * Builds game objects from the registered templates and checks that each carries the components,
 * references and meshes that the views rely on. A table of rows pairs a template path with its
 * expected view count and a check function; one test walks it inside the fixture's engine, and
 * another walks it again after a first engine has been destroyed and a second one filled. The
 * remaining tests compare nails with the hand they belong to, compare two instances of one
 * template, and look at the shake source and the ad settings. Resources have to be registered with
 * the live engine before a template is loaded.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "ContentFixture.h"
#include "engine/camera/ImpulseSource.h"
#include "engine/paint/ChangeCounter.h"
#include "engine/paint/PaintableTexture.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Animator.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/scene/Resources.h"
#include "engine/ui/RectTransform.h"
#include "game/business/ZelAdSettings.h"
#include "game/services/CameraShakeSourceService.h"
#include "game/services/TextMeshFloatingText.h"
#include "game/views/AutoReturnViewController.h"
#include "game/views/BetterRotationScript.h"
#include "game/views/LevelViewController.h"
#include "game/views/PlatformViewController.h"
#include "game/views/PlayerViewController.h"
#include "game/views/PolishViewController.h"
#include "game/views/RoundblockViewController.h"
#include "game/views/StarViewController.h"
#include "game/views/StarboardViewController.h"
#include "support/GameEngine.h"

namespace contenttest {
namespace {

using engine::Resources;

// A missing template is recorded as a non-fatal failure and gives nullptr, so callers assert on
// the result before using it.
GameObject* Make(const std::string& path) {
  const engine::Template* tmpl = Resources::LoadTemplate(path);
  EXPECT_NE(tmpl, nullptr) << path;
  return tmpl != nullptr ? Resources::Instantiate(*tmpl) : nullptr;
}

// Null counts as outside the tree, so an unset field fails the same expectation as one that points
// elsewhere. The equality test accepts a field that refers to the root itself.
bool InTree(const engine::Transform* t, const GameObject& root) {
  return t != nullptr && (t == &root.transform() || t->IsChildOf(root.transform()));
}
// The null test has to come first, because the transform is reached through the component.
bool InTree(const engine::Component* c, const GameObject& root) {
  return c != nullptr && InTree(&c->transform(), root);
}

// What each catalogue row must carry on its root, and the template fields that its view
// reads without checking (they must point into the object's own tree).
struct Row {
  const char* path;
  // Level objects are pooled and linked under the scene root, whose teardown resets every view
  // in it: each has exactly one, on its root. The floating text goes back to the pool by
  // itself and the shake source is never pooled: they have none.
  std::size_t views;
  // Returns void because the ASSERT macros need it. A failed ASSERT in here leaves only this
  // function; the calling test carries on with its next statement.
  std::function<void(GameObject&)> check;
};

// Built on first use and shared by both tests that walk it. The rows hold only literals, counts
// and lambdas without captures, so nothing in them points into an engine that may be gone by the
// next walk.
const std::vector<Row>& Rows() {
  static const std::vector<Row> rows = {
      {"Levels/Level1", 1,
       [](GameObject& go) { EXPECT_NE(go.GetComponent<game::LevelViewController>(), nullptr); }},
      {"Prefabs/Player", 1,
       [](GameObject& go) {
         auto* v = go.GetComponent<game::PlayerViewController>();
         ASSERT_NE(v, nullptr);
         EXPECT_TRUE(InTree(v->animator, go));
         EXPECT_TRUE(InTree(v->painter, go));
         EXPECT_TRUE(InTree(v->smr, go));
         EXPECT_TRUE(InTree(v->rb, go));
         EXPECT_TRUE(InTree(v->nailBrush, go));
         EXPECT_TRUE(InTree(v->top, go));
         EXPECT_TRUE(InTree(v->starContainer, go));
         EXPECT_TRUE(InTree(v->cap, go));
         EXPECT_TRUE(v->starSparkle != nullptr && InTree(&v->starSparkle->transform(), go));
         // The lists must be non-empty, or the loops below would pass without checking anything.
         EXPECT_FALSE(v->ragdollColliders.empty());
         EXPECT_FALSE(v->kinematicColliders.empty());
         EXPECT_FALSE(v->brushMats.empty());
         for (auto* c : v->ragdollColliders) EXPECT_TRUE(InTree(c, go));
         for (auto* c : v->kinematicColliders) EXPECT_TRUE(InTree(c, go));
         for (auto* r : v->brushMats) EXPECT_TRUE(InTree(r, go));
       }},
      {"Prefabs/Paintboard3", 1,
       [](GameObject& go) {
         auto* v = go.GetComponent<game::PaintboardViewController>();
         ASSERT_NE(v, nullptr);
         EXPECT_EQ(v->paintableIndices, std::vector<int>{0});
         // Fatal, since the next expectations index element 0.
         ASSERT_EQ(v->nailRenderers.size(), 1u);
         // A single finger paints the paint layer of its first nail.
         EXPECT_NE(v->nailRenderers[0]->gameObject()->GetComponent<engine::PaintableTexture>(),
                   nullptr);
         EXPECT_NE(v->nailRenderers[0]->gameObject()->GetComponent<engine::ChangeCounter>(),
                   nullptr);
       }},
      {"Prefabs/FemaleHandV2", 1,
       [](GameObject& go) {
         auto* v = go.GetComponent<game::PaintboardViewController>();
         ASSERT_NE(v, nullptr);
         EXPECT_EQ(v->nailRenderers.size(), 5u);
         // Of the five nails, index 0 is not offered for painting. The extra parentheses keep the
         // commas of the list from splitting the macro's arguments.
         EXPECT_EQ(v->paintableIndices, (std::vector<int>{1, 2, 3, 4}));
       }},
      {"Prefabs/PlatformBlock", 1,
       [](GameObject& go) {
         auto* v = go.GetComponent<game::PlatformViewController>();
         ASSERT_NE(v, nullptr);
         EXPECT_TRUE(InTree(v->paintableTexture, go));
       }},
      {"Prefabs/Endblock", 1,
       [](GameObject& go) {
         auto* v = go.GetComponent<game::RoundblockViewController>();
         ASSERT_NE(v, nullptr);
         EXPECT_TRUE(InTree(v->topPosition, go));
       }},
      {"Prefabs/polishContainer", 1,
       [](GameObject& go) {
         EXPECT_NE(go.GetComponent<game::PolishViewController>(), nullptr);
         EXPECT_NE(go.GetComponent<engine::MeshRenderer>(), nullptr);
       }},
      {"Prefabs/starBoard", 1,
       [](GameObject& go) {
         auto* v = go.GetComponent<game::StarboardViewController>();
         ASSERT_NE(v, nullptr);
         EXPECT_NE(go.GetComponent<engine::MeshRenderer>(), nullptr);
         EXPECT_TRUE(InTree(v->starContainer, go));
         EXPECT_NE(v->text, nullptr);  // TextLabel; the finish test looks at where it is
       }},
      {"Prefabs/Star", 1,
       [](GameObject& go) {
         auto* v = go.GetComponent<game::StarViewController>();
         ASSERT_NE(v, nullptr);
         EXPECT_TRUE(InTree(v->brs, go));
       }},
      {"Prefabs/StarFX", 1,
       [](GameObject& go) {
         EXPECT_NE(go.GetComponent<game::AutoReturnViewController>(), nullptr);
       }},
      {"TextFloatingText", 0,
       [](GameObject& go) {
         EXPECT_NE(go.GetComponent<engine::RectTransform>(), nullptr);
         auto* label = go.GetComponent<game::TextMeshFloatingText>();
         ASSERT_NE(label, nullptr);
         EXPECT_NE(label->text, nullptr);  // which text it is: FloatingTextTemplateTest
       }},
      {"CameraShakeSource", 0,
       [](GameObject& go) { EXPECT_NE(go.GetComponent<engine::ImpulseSource>(), nullptr); }},
  };
  return rows;
}

TEST_F(ContentFixture, EveryTemplateOfTheCatalogueBuildsWithItsRootComponent) {
  for (const Row& row : Rows()) {
    SCOPED_TRACE(row.path);
    GameObject* go = Make(row.path);
    ASSERT_NE(go, nullptr);
    row.check(*go);
    const auto views = go->GetComponentsInChildren<game::ViewController>(true);
    // Fatal in the test body, so a wrong count ends the walk and later rows are not tried, whereas
    // a failed EXPECT in a row's check lets it go on.
    ASSERT_EQ(views.size(), row.views);
    if (!views.empty()) {
      // The count alone would also accept a single view sitting on a child.
      EXPECT_EQ(views[0]->gameObject(), go);
    }
  }
}

// Each separate nail template must match the hand's nail at the same index, otherwise the painted
// copy would differ in shape from the nail it stands in for.
TEST_F(ContentFixture, PaintableNailsCarryTheMeshOfTheHandNailTheyReplace) {
  GameObject* hand = Make("Prefabs/FemaleHandV2");
  ASSERT_NE(hand, nullptr);
  const auto* board = hand->GetComponent<game::PaintboardViewController>();
  const struct {
    int index;
    const char* path;
  } kNails[] = {{1, "Prefabs/PointerNail"},
                {2, "Prefabs/MiddleNail"},
                {3, "Prefabs/IndexNail"},
                {4, "Prefabs/PinkyNail"}};
  for (const auto& n : kNails) {
    SCOPED_TRACE(n.path);
    GameObject* nail = Make(n.path);
    ASSERT_NE(nail, nullptr);
    auto* renderer = nail->GetComponent<engine::MeshRenderer>();
    ASSERT_NE(renderer, nullptr);
    // Compares the mesh handles, not the geometry: an equal-looking duplicate would fail.
    EXPECT_EQ(renderer->mesh(), board->nailRenderers[static_cast<std::size_t>(n.index)]->mesh());
    auto* paint = nail->GetComponent<engine::PaintableTexture>();
    auto* counter = nail->GetComponent<engine::ChangeCounter>();
    ASSERT_NE(paint, nullptr);
    ASSERT_NE(counter, nullptr);
    EXPECT_EQ(paint->width(), 100);
    EXPECT_EQ(paint->height(), 100);
    // 100 x 100 texels give 10000, the fixed divisor in the fixture's Score. With 2500 still
    // counted, (10000 - 2500) / 10000 * 100 is 75; another total would skew that percentage.
    EXPECT_EQ(counter->total(), 10000);
    EXPECT_TRUE(nail->GetComponentsInChildren<game::ViewController>(true).empty());
  }
}

TEST_F(ContentFixture, InstancesShareTheirMeshesAndMaterials) {
  for (const char* path : {"Prefabs/Player", "Prefabs/Paintboard3", "Prefabs/FemaleHandV2",
                           "Prefabs/PlatformBlock", "Prefabs/starBoard", "Levels/Level1"}) {
    SCOPED_TRACE(path);
    GameObject* a = Make(path);
    GameObject* b = Make(path);
    ASSERT_TRUE(a != nullptr && b != nullptr);
    const auto ra = a->GetComponentsInChildren<engine::MeshRenderer>(true);
    const auto rb = b->GetComponentsInChildren<engine::MeshRenderer>(true);
    // Renderers are paired by position below, which needs lists of equal length.
    ASSERT_EQ(ra.size(), rb.size());
    ASSERT_FALSE(ra.empty());
    for (std::size_t i = 0; i < ra.size(); ++i) {
      // Checked before the skip, so paint layers must share their mesh too; only their material is
      // exempt.
      EXPECT_EQ(ra[i]->mesh(), rb[i]->mesh()) << ra[i]->gameObject()->name();
      // A paint layer draws with a material of its own that shows its texels.
      if (ra[i]->gameObject()->GetComponent<engine::PaintableTexture>() != nullptr) continue;
      EXPECT_EQ(ra[i]->sharedMaterial(), rb[i]->sharedMaterial()) << ra[i]->gameObject()->name();
    }
  }
}

// The shake service takes its source from the template as the services start, which is why
// the resources are registered first.
TEST_F(ContentFixture, CameraShakeServiceFindsItsSourceAtStart) {
  EXPECT_NE(game::ServiceLocator::GetService<game::CameraShakeSourceService>().impulseSource(),
            nullptr);
}

TEST_F(ContentFixture, AdSettingsAssetComesFromTheAssetsFile) {
  const auto* settings = Resources::Load<game::ZelAdSettings>("ZelAdSettings");
  ASSERT_NE(settings, nullptr);
  EXPECT_FALSE(settings->androidAdAppKey.empty());
  EXPECT_FLOAT_EQ(settings->firstLaunchNoAdDurationInSeconds, 60.0f);
}

// A plain TEST, because the fixture would bring an engine of its own. The inner scope destroys the
// first engine before the second is constructed.
TEST(ContentResourcesTest, RegisteringAgainServesANewEngine) {
  {
    testing_support::GameEngine first;
    content::RegisterResources();
    EXPECT_TRUE(Resources::Has("Prefabs/Player"));
  }
  testing_support::GameEngine second;
  EXPECT_FALSE(Resources::Has("Prefabs/Player"));  // the first engine took its resources along
  content::RegisterResources();
  // Runs the same checks on the second engine, without counting views. The test sets up neither
  // the services nor the object pool that the fixture prepares.
  for (const Row& row : Rows()) {
    SCOPED_TRACE(row.path);
    GameObject* go = Make(row.path);
    ASSERT_NE(go, nullptr);
    row.check(*go);
  }
  EXPECT_NE(Resources::Load<game::ZelAdSettings>("ZelAdSettings"), nullptr);
}

}  // namespace
}  // namespace contenttest
