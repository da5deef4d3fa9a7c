#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/app/Engine.h"
#include "engine/core/Log.h"
#include "engine/prefs/Prefs.h"
#include "platform/storage/SqlitePrefsBackend.h"

namespace {

namespace fs = std::filesystem;

class SqlitePrefsBackendTest : public testing::Test {
 protected:
  void SetUp() override {
    dir_ =
        fs::temp_directory_path() / ("glosshop-prefs-" + std::to_string(::getpid()) + "-" +
                                     testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }
  std::string DbPath() const { return (dir_ / "prefs.sqlite").string(); }

  fs::path dir_;
};

std::unique_ptr<engine::Engine> MakeEngine(const std::string& path) {
  engine::EngineOptions options;
  options.prefsBackend = std::make_unique<platform::SqlitePrefsBackend>(path);
  return std::make_unique<engine::Engine>(std::move(options));
}

TEST_F(SqlitePrefsBackendTest, TypedEntriesComeBackAfterTheEngineIsBuiltAgain) {
  {
    auto engine = MakeEngine(DbPath());
    engine::Prefs::SetString("save_game", R"({"Level":3})");
    engine::Prefs::SetInt("FIRSTLAUNCH", 0);
    engine::Prefs::SetFloat("volume", 0.25f);
    engine::Prefs::SetString("quote", "it's \"fine\"; DROP TABLE prefs;--");
  }  // quitting saves
  auto engine = MakeEngine(DbPath());
  EXPECT_EQ(engine::Prefs::GetString("save_game"), R"({"Level":3})");
  EXPECT_EQ(engine::Prefs::GetInt("FIRSTLAUNCH", 1), 0);
  EXPECT_EQ(engine::Prefs::GetString("FIRSTLAUNCH", "none"), "none");  // a number, not a text
  EXPECT_FLOAT_EQ(engine::Prefs::GetFloat("volume"), 0.25f);
  EXPECT_EQ(engine::Prefs::GetString("quote"), "it's \"fine\"; DROP TABLE prefs;--");
}

TEST_F(SqlitePrefsBackendTest, DeletedKeysStayDeleted) {
  {
    platform::SqlitePrefsBackend backend(DbPath());
    ASSERT_TRUE(backend.Save({{"a", 1}, {"b", 2}}));
    ASSERT_TRUE(backend.Save({{"b", 3}}));
  }
  platform::SqlitePrefsBackend backend(DbPath());
  const auto entries = backend.Load();
  EXPECT_EQ(entries.size(), 1u);
  EXPECT_EQ(std::get<int>(entries.at("b")), 3);
}

TEST_F(SqlitePrefsBackendTest, AGarbageFileIsMovedAsideAndAFreshStoreStarts) {
  {
    std::ofstream garbage(DbPath(), std::ios::binary);
    garbage << "this is not a database at all, just some bytes that a crash left behind";
  }
  engine::LogCapture log;
  platform::SqlitePrefsBackend backend(DbPath());
  ASSERT_TRUE(backend.isOpen());
  EXPECT_TRUE(backend.Load().empty());
  ASSERT_FALSE(backend.movedAsidePath().empty());
  EXPECT_NE(backend.movedAsidePath().find("prefs.sqlite.corrupt-"), std::string::npos);
  std::ifstream kept(backend.movedAsidePath(), std::ios::binary);
  std::string content((std::istreambuf_iterator<char>(kept)), std::istreambuf_iterator<char>());
  EXPECT_NE(content.find("not a database"), std::string::npos);  // nothing was destroyed
  EXPECT_TRUE(log.Contains("moved aside"));
  EXPECT_TRUE(backend.Save({{"fresh", 1}}));
}

TEST_F(SqlitePrefsBackendTest, AProcessKilledRightAfterSaveLosesNothing) {
  int ready[2];
  ASSERT_EQ(::pipe(ready), 0);
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    ::close(ready[0]);
    platform::SqlitePrefsBackend backend(DbPath());
    engine::PrefsEntries entries;
    for (int i = 0; i < 200; ++i) entries.insert_or_assign("key" + std::to_string(i), i);
    entries.insert_or_assign("save_game", std::string(R"({"Level":9,"softCurrency":123})"));
    const char ok = backend.Save(entries) ? 'y' : 'n';
    (void)!::write(ready[1], &ok, 1);
    for (;;) ::pause();  // killed here, with the database still open
  }
  ::close(ready[1]);
  char ok = 0;
  ASSERT_EQ(::read(ready[0], &ok, 1), 1);
  ::close(ready[0]);
  ::kill(child, SIGKILL);
  int status = 0;
  ::waitpid(child, &status, 0);
  ASSERT_TRUE(WIFSIGNALED(status));
  ASSERT_EQ(ok, 'y');

  platform::SqlitePrefsBackend reopened(DbPath());
  const auto entries = reopened.Load();
  EXPECT_EQ(entries.size(), 201u);
  EXPECT_EQ(std::get<std::string>(entries.at("save_game")), R"({"Level":9,"softCurrency":123})");
  EXPECT_EQ(std::get<int>(entries.at("key199")), 199);
  EXPECT_TRUE(reopened.movedAsidePath().empty());
}

}  // namespace

namespace {

TEST_F(SqlitePrefsBackendTest, TwoDamagedStoresInOneSecondAreBothKept) {
  std::vector<std::string> kept;
  for (int i = 0; i < 2; ++i) {
    {
      std::ofstream garbage(DbPath(), std::ios::binary | std::ios::trunc);
      garbage << "damaged store number " << i << " with nothing a database would recognise";
    }
    platform::SqlitePrefsBackend backend(DbPath());
    kept.push_back(backend.movedAsidePath());
  }
  ASSERT_NE(kept[0], kept[1]);
  for (int i = 0; i < 2; ++i) {
    std::ifstream file(kept[static_cast<std::size_t>(i)]);
    std::string content((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    EXPECT_NE(content.find("number " + std::to_string(i)), std::string::npos);
  }
}

}  // namespace
