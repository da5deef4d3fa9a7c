#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/app/Application.h"
#include "engine/app/Engine.h"
#include "engine/core/Log.h"
#include "sdk/analytics/Tallis.h"

namespace {

namespace fs = std::filesystem;
using sdk::ProgressionStatus;
using sdk::Tallis;

// A data folder of its own for each test, removed afterwards.
class TallisTest : public testing::Test {
 protected:
  TallisTest()
      : dir_(fs::temp_directory_path() /
             ("glosshop-tallis-" + std::to_string(::getpid()) + "-" +
              testing::UnitTest::GetInstance()->current_test_info()->name())) {
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    Start(dir_);
  }
  ~TallisTest() override {
    engine_.reset();
    fs::remove_all(dir_);
  }

  void Start(const fs::path& dataPath) {
    engine_.reset();
    engine::EngineOptions options;
    options.dataPath = dataPath.string();
    engine_ = std::make_unique<engine::Engine>(std::move(options));
  }
  static Tallis& tallis() { return Tallis::Get(); }
  std::vector<std::string> Lines() const {
    std::vector<std::string> lines;
    std::ifstream in(dir_ / "analytics.jsonl");
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
  }
  // `n` events of level stages 1, 2, ...
  static void Send(int n) {
    for (int i = 1; i <= n; ++i) {
      tallis().AddProgressionEvent(ProgressionStatus::Started, "Levels",
                                   "level_" + std::to_string(i));
    }
  }

  fs::path dir_;
  std::unique_ptr<engine::Engine> engine_;
};

TEST_F(TallisTest, EachEventIsOneJsonLineWithItsKeysInOrder) {
  struct Case {
    ProgressionStatus status;
    const char* text;
  };
  const Case cases[] = {{ProgressionStatus::Started, "started"},
                        {ProgressionStatus::Completed, "completed"},
                        {ProgressionStatus::Failed, "failed"}};
  tallis().Initialize();
  EXPECT_EQ(tallis().filePath(), (dir_ / "analytics.jsonl").string());
  for (const Case& c : cases) tallis().AddProgressionEvent(c.status, "Levels", "level_4");
  ASSERT_TRUE(tallis().Flush());

  const std::vector<std::string> lines = Lines();
  ASSERT_EQ(lines.size(), std::size(cases));
  for (std::size_t i = 0; i < lines.size(); ++i) {
    SCOPED_TRACE(lines[i]);
    const nlohmann::ordered_json line = nlohmann::ordered_json::parse(lines[i]);
    std::vector<std::string> keys;
    for (const auto& item : line.items()) keys.push_back(item.key());
    EXPECT_EQ(keys, (std::vector<std::string>{"ts", "status", "category", "stage"}));
    EXPECT_TRUE(line["ts"].is_number_integer());
    EXPECT_GT(line["ts"].get<long long>(), 1'600'000'000'000LL) << "milliseconds since 1970";
    EXPECT_EQ(line["status"], cases[i].text);
    EXPECT_EQ(line["category"], "Levels");
    EXPECT_EQ(line["stage"], "level_4");
  }
}

TEST_F(TallisTest, EventsWaitInTheBufferUntilTheTenthArrives) {
  tallis().Initialize();
  Send(Tallis::kFlushEvery - 1);
  EXPECT_TRUE(Lines().empty());
  EXPECT_EQ(tallis().pendingCount(), Tallis::kFlushEvery - 1);
  Send(1);
  EXPECT_EQ(Lines().size(), Tallis::kFlushEvery);
  EXPECT_EQ(tallis().pendingCount(), 0u);
}

TEST_F(TallisTest, GoingToTheBackgroundWritesTheBufferOut) {
  tallis().Initialize();
  Send(3);
  engine_->Frame(1 / 60.0f);
  EXPECT_TRUE(Lines().empty());
  engine_->PostPause(true);
  engine_->Frame(1 / 60.0f);
  EXPECT_EQ(Lines().size(), 3u);
  // Coming back writes nothing new, and the next pause writes only what came since.
  engine_->PostPause(false);
  Send(1);
  engine_->Frame(1 / 60.0f);
  EXPECT_EQ(Lines().size(), 3u);
  engine_->PostPause(true);
  engine_->Frame(1 / 60.0f);
  EXPECT_EQ(Lines().size(), 4u);
}

TEST_F(TallisTest, AskingToQuitWritesTheBufferOut) {
  tallis().Initialize();
  Send(2);
  engine::Application::Quit();
  engine_->Frame(1 / 60.0f);
  EXPECT_EQ(Lines().size(), 2u);
}

TEST_F(TallisTest, TheEngineGoingAwayWritesTheBufferOut) {
  tallis().Initialize();
  Send(2);
  engine_.reset();
  EXPECT_EQ(Lines().size(), 2u);
}

TEST_F(TallisTest, AFileThatCannotBeWrittenIsLoggedAndItsEventsKept) {
  Start(dir_ / "not-there" / "either");
  engine::LogCapture log;
  tallis().Initialize();
  Send(3);
  EXPECT_FALSE(tallis().Flush());
  EXPECT_TRUE(log.Contains("cannot write"));
  EXPECT_TRUE(log.Contains("3 events kept"));
  EXPECT_EQ(tallis().pendingCount(), 3u);
  Send(Tallis::kFlushEvery);  // the automatic write fails the same way, without harm
  EXPECT_EQ(tallis().pendingCount(), 3u + Tallis::kFlushEvery);
  engine_.reset();  // and so does the last one
}

TEST_F(TallisTest, EventsBeforeInitializeAreDroppedWithALogLine) {
  engine::LogCapture log;
  Send(1);
  EXPECT_TRUE(log.Contains("before Initialize"));
  EXPECT_EQ(tallis().pendingCount(), 0u);
  tallis().Initialize();
  ASSERT_TRUE(tallis().Flush());
  EXPECT_TRUE(Lines().empty());
}

}  // namespace
