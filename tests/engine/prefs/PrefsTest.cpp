#include <gtest/gtest.h>

#include "engine/prefs/Prefs.h"

namespace {

TEST(PrefsStoreTest, EntriesAreTypedAndOtherKindsGiveTheDefault) {
  engine::PrefsStore store(std::make_unique<engine::MemoryPrefsBackend>());
  store.SetInt("FIRSTLAUNCH", 0);
  store.SetString("save_game", "{}");
  store.SetFloat("volume", 0.5f);
  EXPECT_TRUE(store.HasKey("FIRSTLAUNCH"));
  EXPECT_EQ(store.GetInt("FIRSTLAUNCH", 1), 0);
  EXPECT_EQ(store.GetString("FIRSTLAUNCH"), "");  // a number is not a text
  EXPECT_EQ(store.GetInt("save_game", 7), 7);
  EXPECT_FLOAT_EQ(store.GetFloat("volume"), 0.5f);
  EXPECT_EQ(store.GetString("missing", "x"), "x");
  store.DeleteKey("volume");
  EXPECT_FALSE(store.HasKey("volume"));
}

TEST(PrefsStoreTest, ANewStoreOnTheSameStorageSeesWhatWasSaved) {
  auto storage = std::make_shared<engine::PrefsEntries>();
  {
    engine::PrefsStore store(std::make_unique<engine::MemoryPrefsBackend>(storage));
    store.SetInt("levelAttempts1", 2);
    store.SetInt("unsaved", 1);
    EXPECT_TRUE(store.Save());
    store.SetInt("unsaved", 5);  // never saved
  }
  engine::PrefsStore again(std::make_unique<engine::MemoryPrefsBackend>(storage));
  EXPECT_EQ(again.GetInt("levelAttempts1"), 2);
  EXPECT_EQ(again.GetInt("unsaved"), 1);
}

}  // namespace
