#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/app/Application.h"
#include "engine/app/Engine.h"
#include "engine/core/Log.h"
#include "sdk/analytics/Tallis.h"
#include "support/GameEngine.h"

namespace {

namespace fs = std::filesystem;
using sdk::ProgressionStatus;
using sdk::Tallis;

// A data folder of its own for each test, removed afterwards.
class TallisTest : public testing::Test {
 protected:
  // The process id and test name keep tests that run side by side apart. Anything a previous run
  // left under the same name is removed before the engine starts, or its lines would be counted
  // too.
  TallisTest()
      : dir_(fs::temp_directory_path() /
             ("glosshop-tallis-" + std::to_string(::getpid()) + "-" +
              testing::UnitTest::GetInstance()->current_test_info()->name())) {
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    Start(dir_);
  }
  // The engine goes first because its end may still write pending events; the folder is removed
  // once nothing can write to it.
  ~TallisTest() override {
    engine_.reset();
    fs::remove_all(dir_);
  }

  void Start(const fs::path& dataPath) {
    // The old engine is destroyed before the new one is built. Assigning to engine_ alone would
    // build the new one while the old one still lived.
    engine_.reset();
    engine::EngineOptions options;
    options.dataPath = dataPath.string();
    engine_ = std::make_unique<testing_support::GameEngine>(std::move(options));
  }
  // Looked up on each call, because Start replaces the engine and a kept reference would belong to
  // the old one.
  static Tallis& tallis() { return engine::Engine::Get<Tallis>(); }
  // A file that does not exist gives an empty list, the same as an empty file.
  std::vector<std::string> Lines() const {
    std::vector<std::string> lines;
    std::ifstream in(dir_ / "analytics.jsonl");
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
  }
  // `n` events of level stages 1, 2, ...
  static void Send(int n) {
    // Numbering starts at 1 on each call, so Send(3) followed by Send(1) gives level_1, level_2,
    // level_3, level_1.
    for (int i = 1; i <= n; ++i) {
      tallis().AddProgressionEvent(ProgressionStatus::Started, "Levels",
                                   "level_" + std::to_string(i));
    }
  }

  fs::path dir_;
  std::unique_ptr<testing_support::GameEngine> engine_;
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
  // Stops here on a wrong count, since the loop below uses the same index for the lines and the
  // cases.
  ASSERT_EQ(lines.size(), std::size(cases));
  for (std::size_t i = 0; i < lines.size(); ++i) {
    SCOPED_TRACE(lines[i]);
    // ordered_json keeps the keys as they stand in the text; the plain json type would sort them
    // and hide a wrong order.
    const nlohmann::ordered_json line = nlohmann::ordered_json::parse(lines[i]);
    std::vector<std::string> keys;
    for (const auto& item : line.items()) keys.push_back(item.key());
    EXPECT_EQ(keys, (std::vector<std::string>{"ts", "status", "category", "stage"}));
    EXPECT_TRUE(line["ts"].is_number_integer());
    // The bound tells milliseconds from seconds: a present-day time in seconds is about a thousand
    // times smaller and would fail.
    EXPECT_GT(line["ts"].get<long long>(), 1'600'000'000'000LL) << "milliseconds since 1970";
    EXPECT_EQ(line["status"], cases[i].text);
    EXPECT_EQ(line["category"], "Levels");
    EXPECT_EQ(line["stage"], "level_4");
  }
}

// A game killed at any moment keeps every event sent before it: each one is on the file as
// soon as it is sent, with no flush, pause or quit needed.
TEST_F(TallisTest, EachEventIsOnTheFileAsSoonAsItIsSent) {
  tallis().Initialize();
  for (std::size_t sent = 1; sent <= 12; ++sent) {
    tallis().AddProgressionEvent(ProgressionStatus::Completed, "Levels",
                                 "level_" + std::to_string(sent));
    const std::vector<std::string> lines = Lines();
    // Asserted, not expected, because lines.back() below needs at least one line.
    ASSERT_EQ(lines.size(), sent);
    EXPECT_NE(lines.back().find("\"stage\":\"level_" + std::to_string(sent) + "\""),
              std::string::npos)
        << lines.back();
    EXPECT_EQ(tallis().pendingCount(), 0u);
  }
}

// Events that could not be written wait, in order, and go out with the next write that works:
// the next event, going to the background, asking to quit, or the engine going away.
TEST_F(TallisTest, AFailedWriteIsLoggedAndItsEventsGoOutWithTheNextOneThatWorks) {
  struct Case {
    const char* name;
    std::function<void()> retry;
    std::size_t lines;  // on the file after the retry
  };
  // The three kept events make 3 lines; the retry by a next event adds its own, which makes 4.
  const Case cases[] = {
      {"the next event", [] { Send(1); }, 4},
      {"going to the background",
       [this] {
         engine_->PostPause(true);
         engine_->Frame(1 / 60.0f);
       },
       3},
      {"asking to quit",
       [this] {
         engine::Application::Quit();
         engine_->Frame(1 / 60.0f);
       },
       3},
      {"the engine going away", [this] { engine_.reset(); }, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Clears the lines of the case before, so that each count starts from an empty folder.
    fs::remove_all(dir_);
    // Each case needs a fresh engine: earlier ones leave it paused, asked to quit or gone.
    Start(dir_);
    fs::remove_all(dir_);  // the data folder goes away under the running game
    engine::LogCapture log;
    tallis().Initialize();
    Send(3);
    EXPECT_TRUE(log.Contains("cannot write"));
    EXPECT_TRUE(log.Contains("3 events kept"));
    EXPECT_EQ(tallis().pendingCount(), 3u);
    // A flush that fails must say so and keep the events, as the folder is still missing here.
    EXPECT_FALSE(tallis().Flush());

    fs::create_directories(dir_);
    c.retry();
    const std::vector<std::string> lines = Lines();
    ASSERT_EQ(lines.size(), c.lines);
    // The kept events come first and in the order they were sent; in the first case the new event
    // follows them.
    for (std::size_t i = 0; i < 3; ++i) {
      EXPECT_NE(lines[i].find("level_" + std::to_string(i + 1)), std::string::npos) << lines[i];
    }
  }
}

// A FIFO where the file should be would hold the game forever at its first event (nobody
// reads it): it is refused at once, told once, and the events are dropped while it is there.
TEST_F(TallisTest, SomethingThatIsNoFileInItsPlaceDropsTheEventsWithoutWaiting) {
#ifdef __EMSCRIPTEN__
  GTEST_SKIP() << "the browser's file system has no FIFOs";
#else
  const fs::path path = dir_ / "analytics.jsonl";
  ASSERT_EQ(::mkfifo(path.c_str(), 0644), 0);
  engine::LogCapture log;
  tallis().Initialize();
  Send(3);
  EXPECT_EQ(log.Count("is a FIFO, not a regular file; the analytics events are dropped"), 1);
  EXPECT_EQ(tallis().droppedCount(), 3u);
  EXPECT_EQ(tallis().pendingCount(), 0u);
  EXPECT_EQ(tallis().problem(), path.string() + " is a FIFO, not a regular file");

  fs::remove(path);
  Send(1);
  EXPECT_EQ(Lines().size(), 1u) << "a file in its place again takes the next events";
#endif
}

// The file never holds much more than its limit, and the one before it the rest of the last
// two limits' worth: the latest events are always there.
TEST_F(TallisTest, TheFileBecomesTheOlderOnePastItsLimit) {
  tallis().Initialize();
  const std::uintmax_t limit = Tallis::kFileLimitBytes;
  constexpr std::uintmax_t kLine = 100;                 // an event's line is shorter than this
  const int events = static_cast<int>(3 * limit / 80);  // more than three limits' worth
  for (int i = 1; i <= events; ++i) {
    tallis().AddProgressionEvent(ProgressionStatus::Completed, "Levels",
                                 "level_" + std::to_string(i));
  }
  const fs::path file = dir_ / "analytics.jsonl";
  const fs::path older = dir_ / "analytics.jsonl.1";
  ASSERT_TRUE(fs::exists(older));
  EXPECT_LE(fs::file_size(file), limit + kLine);
  EXPECT_LE(fs::file_size(file) + fs::file_size(older), 2 * limit + kLine);
  EXPECT_NE(Lines().back().find("\"level_" + std::to_string(events) + "\""), std::string::npos);
}

TEST_F(TallisTest, EventsBeforeInitializeAreDroppedWithALogLine) {
  engine::LogCapture log;
  Send(1);
  EXPECT_TRUE(log.Contains("before Initialize"));
  EXPECT_EQ(tallis().pendingCount(), 0u);
  tallis().Initialize();
  // With nothing pending the flush still succeeds, and the dropped event does not turn up late.
  ASSERT_TRUE(tallis().Flush());
  EXPECT_TRUE(Lines().empty());
}

}  // namespace
