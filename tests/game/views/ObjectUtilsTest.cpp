/*
 * Checks how ObjectUtils turns templates into placed objects: which key it asks for, where the
 * object goes in the scene, what it records in the session, and whether it comes from the pool.
 * The fixture registers builders under resource keys, and Builds tells how often each one ran,
 * which separates a newly built object from a reused one. Paintboards, levels and plain objects
 * are pooled under their key, while paintable nails are fresh copies outside the pool.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ViewsFixture.h"
#include "engine/core/Log.h"
#include "game/core/PooledObjectMonoExtension.h"
#include "game/views/LevelViewController.h"
#include "game/views/ObjectUtils.h"
#include "game/views/PaintboardViewController.h"
#include "game/views/ViewController.h"
#include "support/LoggableScope.h"

namespace viewstest {
namespace {

using game::ObjectUtils;

// A view that notes the calls it gets and the object's local scale and angles at Show.
class RecordingView : public game::ViewController {
 public:
  // Both overrides note the call before passing it on to the base class, so the order of the list
  // is the order in which the calls arrived.
  void Link() override {
    calls.push_back("Link");
    ViewController::Link();
  }
  void Show() override {
    calls.push_back("Show");
    scaleAtShow = transform().localScale();
    anglesAtShow = transform().localEulerAngles();
    ViewController::Show();
  }
  std::vector<std::string> calls;
  Vec3 scaleAtShow{0, 0, 0};
  Vec3 anglesAtShow{0, 0, 0};
};

// Builds a detached board with two nails, both listed as paintable. The two kinds of board share
// this shape, so only the key and the build count tell them apart.
std::unique_ptr<GameObject> BuildBoard(const char* name) {
  auto root = GameObject::MakeDetached(name);
  auto* view = root->AddComponent<game::PaintboardViewController>();
  // The three lists go together: entry i of the renderers and of the start transforms belongs to
  // nail i, and the paintable indices point into them.
  for (int i = 0; i < 2; ++i) {
    GameObject* nail = root->CreateChild("Nail" + std::to_string(i));
    ViewsFixture::AddPaintLayer(*nail, engine::Meshes::Nail());
    view->nailRenderers.push_back(nail->GetComponent<engine::MeshRenderer>());
    view->nailStart.push_back(&nail->transform());
  }
  view->paintableIndices = {0, 1};
  return root;
}

class ObjectUtilsTest : public ViewsFixture {
 protected:
  ObjectUtilsTest() {
    for (const char* name : {"Paintboard3", "FemaleHandV2"}) {
      // The lambda keeps the pointer and runs later, after this loop has ended; that works because
      // the names are string literals, which live as long as the program.
      Template(std::string("Prefabs/") + name, [name] { return BuildBoard(name); });
    }
    for (const char* name : {"PointerNail", "MiddleNail", "IndexNail", "PinkyNail"}) {
      Template(std::string("Prefabs/") + name, [name] {
        auto root = GameObject::MakeDetached(name);
        AddPaintLayer(*root, engine::Meshes::Nail());
        return root;
      });
    }
    Template("Prefabs/Marker", [] {
      auto root = GameObject::MakeDetached("Marker");
      root->transform().SetLocalScale(Vec3{4, 4, 4});  // the template's own scale
      root->AddComponent<RecordingView>();
      return root;
    });
  }
};

// The template root is moved and scaled on purpose, so the identity transform checked at the end
// can only come from CreateLevel. Level 12 shows that the whole number goes into the key.
TEST_F(ObjectUtilsTest, LevelRootComesFromTheLevelKeyAndSitsAtTheSceneRoot) {
  struct Case {
    int level;
    const char* key;
  };
  for (const Case c : {Case{1, "Levels/Level1"}, Case{12, "Levels/Level12"}}) {
    Template(c.key, [] {
      auto root = GameObject::MakeDetached("Level");
      root->transform().SetLocalPosition(Vec3{3, 3, 3});
      root->transform().SetLocalScale(Vec3{2, 2, 2});
      root->AddComponent<game::LevelViewController>();
      return root;
    });

    ObjectUtils::CreateLevel(c.level);

    EXPECT_EQ(Builds(c.key), 1) << c.key;
    ASSERT_NE(session().level, nullptr) << c.key;
    GameObject* level = session().level->gameObject();
    // The extension holds the key the object was pooled under, so its presence shows that the
    // level came through the pool.
    EXPECT_NE(level->GetComponent<game::PooledObjectMonoExtension>(), nullptr);
    EXPECT_EQ(level->GetComponent<game::PooledObjectMonoExtension>()->GetKey(), c.key);
    EXPECT_EQ(level->parent(), root_);
    EXPECT_TRUE(level->activeSelf());
    ExpectVec(level->transform().localPosition(), Vec3{0, 0, 0});
    ExpectVec(level->transform().localScale(), Vec3{1, 1, 1});
    ExpectRotation(level->transform().localRotation(), Quat{1, 0, 0, 0});
  }
}

TEST_F(ObjectUtilsTest, BoardKindFollowsTheSingleFingerSwitch) {
  struct Case {
    bool useSingleFinger;
    const char* key;
    const char* other;
  };
  for (const Case c : {Case{true, "Prefabs/Paintboard3", "Prefabs/FemaleHandV2"},
                       Case{false, "Prefabs/FemaleHandV2", "Prefabs/Paintboard3"}}) {
    // Counts start from zero for each case, or the board built in the first case would show up as
    // the other kind in the second.
    builds_.clear();
    // The switch is changed between two calls in the same session, so it has to be read at each
    // call.
    config().useSingleFinger = c.useSingleFinger;
    GameObject* board = ObjectUtils::CreatePaintboard(Vec3{0, 0, 5}, Vec3{1, 1, 1}, Vec3{0, 0, 0});
    ASSERT_NE(board, nullptr);
    EXPECT_EQ(board->GetComponent<game::PooledObjectMonoExtension>()->GetKey(), c.key);
    EXPECT_EQ(Builds(c.key), 1);
    EXPECT_EQ(Builds(c.other), 0);
  }
}

TEST_F(ObjectUtilsTest, PaintboardsAreRecordedOncePerCallInCallOrder) {
  std::vector<game::PaintboardViewController*> made;
  for (int i = 0; i < 4; ++i) {
    const Vec3 pos{0, 0, 10.0f * static_cast<float>(i)};
    GameObject* board = ObjectUtils::CreatePaintboard(pos, Vec3{1, 1, 1}, Vec3{0, 0, 0});
    made.push_back(board->GetComponent<game::PaintboardViewController>());
    // Comparing the whole list after each call catches a board that is recorded twice, left out or
    // put in the wrong place.
    ASSERT_EQ(session().paintboards, made) << "after call " << i;
    ExpectVec(board->transform().position(), pos);
    EXPECT_TRUE(made.back()->alive);
  }
}

TEST_F(ObjectUtilsTest, BoardsBeyondThoseGivenBackAreMadeOneAtATime) {
  const std::string key = "Prefabs/Paintboard3";
  for (int i = 0; i < 3; ++i)
    ObjectUtils::CreatePaintboard(Vec3{0, 0, 0}, Vec3{1, 1, 1}, Vec3{0, 0, 0});
  ASSERT_EQ(Builds(key), 3);
  // The level's teardown gives them back; the next level needs six.
  for (auto* board : session().paintboards) board->Reset();
  // The new record starts with an empty list of boards, so the final size of six counts the new
  // level's boards alone and not the three before them.
  NewSession();

  // The first three calls take the returned boards and leave the build count at 3; each later call
  // then builds exactly one. A pool that grew in batches would jump past 4 on the fourth call.
  const int expected[] = {3, 3, 3, 4, 5, 6};
  for (int i = 0; i < 6; ++i) {
    ObjectUtils::CreatePaintboard(Vec3{0, 0, 0}, Vec3{1, 1, 1}, Vec3{0, 0, 0});
    EXPECT_EQ(Builds(key), expected[i]) << "board " << i;
  }
  EXPECT_EQ(session().paintboards.size(), 6u);
}

TEST_F(ObjectUtilsTest, PaintableNailTemplateByIndex) {
  struct Case {
    int index;
    const char* name;
  };
  // Indices 2, 3 and 4 have templates of their own; the rest, including 5 and -1, which lie
  // outside that range, fall back to the pointer nail.
  const Case cases[] = {{0, "PointerNail"}, {1, "PointerNail"}, {2, "MiddleNail"},
                        {3, "IndexNail"},   {4, "PinkyNail"},   {5, "PointerNail"},
                        {-1, "PointerNail"}};
  GameObject* hand = GameObject::Create("Hand");
  hand->transform().SetPosition(Vec3{2, 0, 20});
  hand->transform().SetEulerAngles(Vec3{0, 180, 0});
  // The hand is moved, turned and scaled, so the copy matches the reference in the world only if
  // it becomes a sibling under the same hand.
  hand->transform().SetLocalScale(Vec3{3, 3, 3});
  GameObject* ref = hand->CreateChild("Nail");
  ref->transform().SetLocalPosition(Vec3{0.5f, 0.1f, 1});
  ref->transform().SetLocalEulerAngles(Vec3{10, 0, 0});
  ref->transform().SetLocalScale(Vec3{0.8f, 1, 1.2f});

  GameObject* previous = nullptr;
  for (const Case& c : cases) {
    GameObject* nail = ObjectUtils::CreatePaintableNail(c.index, ref->transform());
    ASSERT_NE(nail, nullptr) << c.index;
    EXPECT_EQ(nail->name(), c.name) << c.index;
    EXPECT_NE(nail, previous) << "a new copy every call";
    EXPECT_EQ(nail->parent(), hand);
    ExpectVec(nail->transform().position(), ref->transform().position());
    ExpectRotation(nail->transform().rotation(), ref->transform().rotation());
    // The local scale is taken over as it is. Under the same parent, scaled by 3, the copy then
    // has the reference's size.
    ExpectVec(nail->transform().localScale(), Vec3{0.8f, 1, 1.2f});
    // Without the extension the nail has no pool key, in line with each call making a new copy.
    EXPECT_EQ(nail->GetComponent<game::PooledObjectMonoExtension>(), nullptr);
    previous = nail;
  }
  // Indices 0, 1, 5 and -1 each built a pointer nail; none was reused.
  EXPECT_EQ(Builds("Prefabs/PointerNail"), 4);
}

TEST_F(ObjectUtilsTest, CreateObjectPlacesInTheWorldLinksShowsThenScalesAndTurns) {
  // Moving and turning the root separates world from local values: the position must come out as
  // given in the world, while the rotation is checked relative to the turned root.
  root_->transform().SetPosition(Vec3{5, 1, -3});
  root_->transform().SetEulerAngles(Vec3{0, 45, 0});

  GameObject* marker =
      ObjectUtils::CreateObject(Vec3{0, 0, 10}, Vec3{2, 3, 4}, Vec3{0, 90, 0}, "Marker");

  ASSERT_NE(marker, nullptr);
  auto* view = marker->GetComponent<RecordingView>();
  // Link has to come before Show, and each just once.
  EXPECT_EQ(view->calls, (std::vector<std::string>{"Link", "Show"}));
  EXPECT_EQ(marker->parent(), root_);
  EXPECT_TRUE(marker->activeInHierarchy());
  ExpectVec(marker->transform().position(), Vec3{0, 0, 10});
  // Show saw the template's own scale: the given scale comes after it.
  ExpectVec(view->scaleAtShow, Vec3{4, 4, 4});
  ExpectVec(marker->transform().localScale(), Vec3{2, 3, 4});
  ExpectRotation(marker->transform().localRotation(), engine::math::FromEuler(Vec3{0, 90, 0}));
}

TEST_F(ObjectUtilsTest, AMissingTemplateYieldsNothing) {
  engine::LogCapture log;
  {
    testing_support::LoggableScope loggable;
    // The bare name gets the Prefabs/ prefix before the lookup, as the logged key shows.
    EXPECT_EQ(ObjectUtils::CreateObject(Vec3{0, 0, 0}, "NoSuchThing"), nullptr);
    // This fixture registers no player template, so creation fails and, as checked at the end, the
    // session's player stays null.
    EXPECT_EQ(ObjectUtils::CreatePlayer(Vec3{0, 0, 0}, Vec3{1, 1, 1}, Vec3{0, 0, 0}), nullptr);
    GameObject* ref = GameObject::Create("Nail");
    // The fixture did register the nail templates, so they have to be dropped before the nail
    // lookup can fail. Index 2 explains the MiddleNail key in the log.
    engine::Resources::Clear();
    EXPECT_EQ(ObjectUtils::CreatePaintableNail(2, ref->transform()), nullptr);
  }
  EXPECT_TRUE(log.Contains("Prefab file can not found: Prefabs/NoSuchThing"));
  EXPECT_TRUE(log.Contains("Prefab file can not found: Prefabs/MiddleNail"));
  EXPECT_EQ(session().player, nullptr);
}

}  // namespace
}  // namespace viewstest
