/*
 * Tests a service that saves a struct as JSON text in a level folder on disk and loads one from
 * the engine's text resources. The two directions are tested apart: saved files are read back
 * directly from disk, while loads are fed with text assets registered in memory. Each test has its
 * own data folder, which must exist before the engine starts with it as data path. Failures show
 * as a false result or a default struct together with a log line.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "engine/app/Engine.h"
#include "engine/core/Log.h"
#include "engine/scene/Resources.h"
#include "game/core/FileService.h"
#include "support/GameEngine.h"

namespace {

namespace fs = std::filesystem;
using game::FileService;

// The defaults matter: a load that fails gives back 0 boards and an empty name, and the tests
// recognise failure by them.
struct LevelLayout {
  int boards = 0;
  float length = 0;
  std::string name;
};
// Generates the JSON conversions with the member names as keys. Reading with this variant throws
// if a key is absent or its value has the wrong type.
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE(LevelLayout, boards, length, name)

// A data folder of its own, removed after the test.
class FileServiceTest : public testing::Test {
 protected:
  static engine::EngineOptions InFolder(const fs::path& folder) {
    engine::EngineOptions options;
    options.dataPath = folder.string();
    return options;
  }
  static fs::path MakeFolder() {
    const auto* info = testing::UnitTest::GetInstance()->current_test_info();
    fs::path folder = fs::temp_directory_path() /
                      ("glosshop-fileservice-" + std::string(info->name()) + "-" +
                       std::to_string(::testing::UnitTest::GetInstance()->random_seed()));
    // The same name can come up again in a later run, so a leftover folder is cleared before use.
    fs::remove_all(folder);
    fs::create_directories(folder);
    return folder;
  }
  ~FileServiceTest() override {
    // With an error code remove_all reports a failure instead of throwing, and an exception
    // leaving a destructor would end the whole test program.
    std::error_code ec;
    fs::remove_all(folder_, ec);
  }
  static std::string Read(const fs::path& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }
  fs::path LevelFolder() const { return folder_ / "Resources" / "LevelData"; }

  // Members are built in the order they are declared: the folder first, then the engine that takes
  // its path, then the service. Reordering them would pass an unbuilt path to the engine.
  fs::path folder_ = MakeFolder();
  testing_support::GameEngine engine_{InFolder(folder_)};
  FileService files_ = [] {
    FileService f;
    f.OnInit();
    return f;
  }();
};

TEST_F(FileServiceTest, InitSetsTheLevelDataFolder) { EXPECT_EQ(files_.basePath, "LevelData/"); }

TEST_F(FileServiceTest, SavingWritesTheJsonUnderTheDataFolderAndReplacesIt) {
  ASSERT_TRUE(files_.SaveDataToFile(LevelLayout{3, 50.5f, "first"}, "level1"));
  const fs::path file = LevelFolder() / "level1.txt";
  EXPECT_EQ(files_.FilePath("level1"), file);
  EXPECT_EQ(Read(file), R"({"boards":3,"length":50.5,"name":"first"})");

  ASSERT_TRUE(files_.SaveDataToFile(LevelLayout{4, 60, "second"}, "level1"));
  // The whole number 60 is stored in a float member, so it is written as 60.0.
  EXPECT_EQ(Read(file), R"({"boards":4,"length":60.0,"name":"second"})");

  // Nothing is left beside the file.
  int entries = 0;
  // A temporary file left behind by either save would raise the count to 2.
  for (const auto& entry : fs::directory_iterator(LevelFolder())) {
    (void)entry;
    ++entries;
  }
  EXPECT_EQ(entries, 1);
}

TEST_F(FileServiceTest, AWriteThatFailsLeavesTheEarlierFileWhole) {
  ASSERT_TRUE(files_.SaveDataToFile(LevelLayout{3, 50, "kept"}, "level1"));
  const fs::path file = LevelFolder() / "level1.txt";
  const std::string before = Read(file);
  // Something in the way of the temporary file makes the write fail.
  fs::create_directories(LevelFolder() / "level1.txt.tmp" / "blocker");
  engine::LogCapture capture;

  // The directory at the temporary path has a child, so it can neither be opened as a file nor
  // deleted as an empty directory.
  EXPECT_FALSE(files_.SaveDataToFile(LevelLayout{9, 99, "lost"}, "level1"));

  EXPECT_EQ(Read(file), before);
  EXPECT_TRUE(capture.Contains("level1.txt.tmp"));
}

TEST_F(FileServiceTest, KeysThatCouldLeaveTheLevelFolderAreRefused) {
  // Covers steps to the parent, both kinds of slash, an absolute path, a drive prefix and the
  // empty key. Even "a..b" is refused, although it names no parent folder.
  const char* keys[] = {"../escape",     "..",      "sub/level", "sub\\level",
                        "/tmp/absolute", "C:level", "",          "a..b"};
  for (const char* key : keys) {
    engine::LogCapture capture;
    EXPECT_FALSE(files_.SaveDataToFile(LevelLayout{1, 1, "x"}, key)) << key;
    EXPECT_TRUE(capture.Contains("Refused")) << key;

    capture.Clear();
    EXPECT_EQ(files_.LoadDataFromFile<LevelLayout>(key).boards, 0) << key;
    EXPECT_TRUE(capture.Contains("Refused")) << key;
  }
  // From LevelData, "../escape" would land one level up, in Resources, so that is where a stray
  // file would appear.
  EXPECT_FALSE(fs::exists(folder_ / "Resources" / "escape.txt"));
  EXPECT_FALSE(fs::exists(LevelFolder() / "sub"));
  EXPECT_FALSE(fs::exists(fs::path("/tmp/absolute.txt")));
}

TEST_F(FileServiceTest, LoadingDecodesTheTextResourceOfTheKey) {
  // The resource name is basePath plus the key, "LevelData/" and "level2", without the .txt ending
  // that saved files have.
  engine::Resources::RegisterAsset(
      "LevelData/level2", std::make_shared<engine::TextAsset>(
                              engine::TextAsset{R"({"boards":6,"length":120.0,"name":"hands"})"}));

  const LevelLayout layout = files_.LoadDataFromFile<LevelLayout>("level2");

  EXPECT_EQ(layout.boards, 6);
  EXPECT_EQ(layout.length, 120.0f);
  EXPECT_EQ(layout.name, "hands");
}

TEST_F(FileServiceTest, AMissingOrUnreadableResourceGivesADefaultAndALogLine) {
  engine::Resources::RegisterAsset(
      "LevelData/broken", std::make_shared<engine::TextAsset>(engine::TextAsset{"{boards:"}));
  engine::Resources::RegisterAsset(
      "LevelData/wrong",
      std::make_shared<engine::TextAsset>(engine::TextAsset{R"({"boards":"six"})"}));
  // Three failures with one outcome: no such asset, text that is not JSON, and valid JSON with a
  // string where boards needs a number. Each may log one line only.
  for (const char* key : {"missing", "broken", "wrong"}) {
    engine::LogCapture capture;
    const LevelLayout layout = files_.LoadDataFromFile<LevelLayout>(key);
    EXPECT_EQ(layout.boards, 0) << key;
    EXPECT_EQ(layout.name, "") << key;
    EXPECT_EQ(capture.lines().size(), 1u) << key;
  }
}

}  // namespace
