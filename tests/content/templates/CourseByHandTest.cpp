#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "ContentFixture.h"
#include "game/core/PooledObject.h"
#include "game/core/PooledObjectMonoExtension.h"
#include "game/views/ViewController.h"

namespace contenttest {
namespace {

using CourseByHandTest = ContentFixture;

// Builds one level's pieces through the factory, resets every view under the scene root the
// way the end of a level does, and checks that each object went back to its pool exactly once.
TEST_F(CourseByHandTest, EveryPieceGoesBackToThePoolExactlyOnce) {
  game::ObjectUtils::CreateLevel(1);
  game::ObjectUtils::CreatePlayer({0, 0.1f, 0}, {1, 1, 1}, {0, 0, 0});
  config().useSingleFinger = true;
  std::map<std::string, int> made;
  for (int i = 0; i < 5; ++i) {
    game::ObjectUtils::CreatePaintboard({0, -0.5f, 2.0f + 11.5f * static_cast<float>(i)}, {1, 1, 1},
                                        {0, 180, 0});
  }
  made["Prefabs/Paintboard3"] = 5;
  for (int i = 0; i < 5; ++i) {
    game::ObjectUtils::CreateObject({0, -11.3f, 11.5f * static_cast<float>(i)}, {5, 20, 7.5f},
                                    {0, 0, 0}, "PlatformBlock");
    game::ObjectUtils::CreateObject({0, 1.0f + 2.0f * static_cast<float>(i), 60}, {1, 1, 1},
                                    {0, 0, 0}, "starBoard");
  }
  made["Prefabs/PlatformBlock"] = 5;
  made["Prefabs/starBoard"] = 5;
  game::ObjectUtils::CreateObject({0, -19.5f, 60}, {8, 20, 8}, {0, 0, 0}, "Endblock");
  game::ObjectUtils::CreateObject({0, -0.65f, 60}, {60, 70, 60}, {-90, 90, 0}, "polishContainer");
  for (int i = 0; i < 3; ++i)
    game::ObjectUtils::CreateObject({0, 1.5f, 0}, {1, 1, 1}, {0, 0, 0}, "Star");
  game::ObjectUtils::CreateObject({0, 3, 60}, {1, 1, 1}, {0, 0, 0}, "StarFX");
  made["Levels/Level1"] = 1;
  made["Prefabs/Player"] = 1;
  made["Prefabs/Endblock"] = 1;
  made["Prefabs/polishContainer"] = 1;
  made["Prefabs/Star"] = 3;
  made["Prefabs/StarFX"] = 1;

  std::vector<game::ViewController*> views;
  root_->GetComponentsInChildren<game::ViewController>(views, false);
  for (game::ViewController* view : views) view->Reset();
  engine_.Frame(kFrame);  // the paintable nail copies of hands would be swept here

  const game::ObjectPool& pool = game::ObjectPool::GetInstance();
  std::set<const GameObject*> seen;
  for (const auto& [key, count] : made) {
    const game::PooledObject* entry = pool.Find(key);
    ASSERT_NE(entry, nullptr) << key;
    ASSERT_TRUE(entry->freeList().has_value()) << key;
    const auto& free = *entry->freeList();
    EXPECT_EQ(static_cast<int>(free.size()), count) << key;  // once each, none twice
    for (const GameObject* go : free) {
      EXPECT_TRUE(seen.insert(go).second) << key << " is on a free list twice";
      EXPECT_FALSE(go->activeSelf()) << key;
      EXPECT_EQ(go->parent(), pool.parent()->gameObject()) << key;
      EXPECT_EQ(go->GetComponent<game::PooledObjectMonoExtension>()->GetKey(), key);
    }
  }
  // Nothing of the level is left under the scene root.
  std::vector<game::ViewController*> left;
  root_->GetComponentsInChildren<game::ViewController>(left, false);
  EXPECT_TRUE(left.empty());
}

}  // namespace
}  // namespace contenttest
