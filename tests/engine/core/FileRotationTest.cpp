// The log and the analytics lines stay bounded over a long play.

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/core/FileRotation.h"

namespace {

namespace fs = std::filesystem;

std::string Read(const fs::path& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

class FileRotationTest : public testing::Test {
 protected:
  // Named after the clock too: a browser's process id is the same for every program.
  FileRotationTest()
      : dir_(fs::temp_directory_path() /
             ("glosshop-rotation-" +
              std::to_string(std::chrono::steady_clock::now().time_since_epoch().count()))) {
    fs::create_directories(dir_);
  }
  ~FileRotationTest() override { fs::remove_all(dir_); }
  fs::path dir_;
};

TEST_F(FileRotationTest, AFileLargerThanItsLimitBecomesTheOlderOne) {
  const fs::path file = dir_ / "analytics.jsonl";
  EXPECT_FALSE(engine::RotateIfLarger(file.string(), 10));  // no file yet
  std::ofstream(file) << "0123456789";
  EXPECT_FALSE(engine::RotateIfLarger(file.string(), 10));  // at the limit: kept
  std::ofstream(file, std::ios::app) << "x\n";
  std::ofstream(dir_ / "analytics.jsonl.1") << "oldest";
  EXPECT_TRUE(engine::RotateIfLarger(file.string(), 10));
  EXPECT_FALSE(fs::exists(file));
  EXPECT_EQ(Read(dir_ / "analytics.jsonl.1"), "0123456789x\n");
}

TEST_F(FileRotationTest, ALineFileNeverHoldsMoreThanItsLimitAndKeepsTheLatestLines) {
  const fs::path file = dir_ / "glosshop.log";
  engine::RotatingLineFile log(file.string(), 64);
  ASSERT_TRUE(log.isOpen());
  for (int i = 0; i < 100; ++i) {
    log.WriteLine("line " + std::to_string(i));
    EXPECT_LE(fs::file_size(file), 64u) << i;
  }
  EXPECT_NE(Read(file).find("line 99\n"), std::string::npos);  // flushed at once
  EXPECT_LE(fs::file_size(dir_ / "glosshop.log.1"), 64u);
  EXPECT_NE(Read(dir_ / "glosshop.log.1").find("line 9"), std::string::npos);
}

}  // namespace
