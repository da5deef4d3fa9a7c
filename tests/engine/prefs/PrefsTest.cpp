/*
 * Checks a typed key-value store against the storage behind it. Entries are set and read in the
 * store's memory, and they reach the backend only when Save is called, so what a second store sees
 * depends on the last save that succeeded. An in-memory backend with shared entries stands for
 * storage that outlives a store, while a local backend that can refuse saves drives the failure
 * path.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Log.h"
#include "engine/prefs/Prefs.h"

namespace {

TEST(PrefsStoreTest, EntriesAreTypedAndOtherKindsGiveTheDefault) {
  engine::PrefsStore store(std::make_unique<engine::MemoryPrefsBackend>());
  store.SetInt("FIRSTLAUNCH", 0);
  store.SetString("save_game", "{}");
  store.SetFloat("volume", 0.5f);
  EXPECT_TRUE(store.HasKey("FIRSTLAUNCH"));
  // The default of 1 differs from the stored 0, so reading 0 proves that the entry itself was
  // found.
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
    // The store owns its backend, but the entries are held through the shared pointer and survive
    // the end of this block.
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

namespace {

// Refuses every save until told otherwise, like a full disk.
class RefusingBackend final : public engine::PrefsBackend {
 public:
  engine::PrefsEntries Load() override { return {}; }
  bool Save(const engine::PrefsEntries& entries) override {
    if (refuse) return false;
    saved = entries;
    return true;
  }
  std::string Describe() const override { return "refusing"; }
  std::string Problem() const override { return refuse ? "the disk is full" : ""; }

  bool refuse = true;
  engine::PrefsEntries saved;
};

TEST(PrefsStoreTest, FailedSavesAreHeardWithTheirReasonAndTheEntriesAreSavedLater) {
  auto backend = std::make_unique<RefusingBackend>();
  // The reference is taken before the move empties `backend`; it stays usable because the store
  // keeps the object alive.
  RefusingBackend& device = *backend;
  engine::PrefsStore store(std::move(backend));
  std::vector<std::string> heard;
  store.SetSaveListener([&heard](bool saved, std::string_view problem) {
    heard.push_back(saved ? "saved" : "failed: " + std::string(problem));
  });
  EXPECT_TRUE(store.saved()) << "nothing was asked yet";

  engine::LogCapture log;
  store.SetInt("Level", 4);
  EXPECT_FALSE(store.Save());
  EXPECT_FALSE(store.Save());
  EXPECT_FALSE(store.saved());
  EXPECT_EQ(store.failedSaves(), 2);
  EXPECT_EQ(store.saveProblem(), "the disk is full");
  EXPECT_EQ(log.Count("could not be saved: the disk is full"), 2) << "the log has every one";
  EXPECT_EQ(store.GetInt("Level"), 4) << "the entries stay in memory";

  device.refuse = false;
  EXPECT_TRUE(store.Save());
  EXPECT_TRUE(store.saved());
  EXPECT_EQ(store.saveProblem(), "");
  // std::get throws on another alternative, so this also checks that the entry was handed over as
  // an int.
  EXPECT_EQ(std::get<int>(device.saved.at("Level")), 4);
  EXPECT_EQ(heard, (std::vector<std::string>{"failed: the disk is full", "failed: the disk is full",
                                             "saved"}));
}

TEST(PrefsStoreTest, KeptValuesReadAsAnotherKind) {
  auto storage = std::make_shared<engine::PrefsEntries>(
      engine::PrefsEntries{{"big", std::int64_t{1} << 40}, {"real", 0.1}, {"nothing", nullptr}});
  engine::PrefsStore store(std::make_unique<engine::MemoryPrefsBackend>(storage));
  EXPECT_TRUE(store.HasKey("big"));
  // 2^40 does not fit a 32-bit int, and the default comes back rather than a cut-down value.
  EXPECT_EQ(store.GetInt("big", 7), 7);
  // A double is not converted to float either: 2.0 is returned, not 0.1.
  EXPECT_FLOAT_EQ(store.GetFloat("real", 2.0f), 2.0f);
  EXPECT_EQ(store.GetString("nothing", "none"), "none");
  EXPECT_TRUE(store.Save());
  // Failed reads leave the entry alone, so saving writes the wide integer back unchanged.
  EXPECT_EQ(std::get<std::int64_t>(storage->at("big")), std::int64_t{1} << 40);
}

}  // namespace
