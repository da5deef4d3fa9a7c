// What the page tells the player about saving: a notice while saves fail (with the reason),
// gone at the first save that works, and a console that hears each change once.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/web/PageSaveWatch.h"
#include "engine/core/Log.h"
#include "engine/prefs/Prefs.h"

namespace {

// A store whose saves work or fail as the test says, with the reason it says.
class ScriptedBackend final : public engine::PrefsBackend {
 public:
  engine::PrefsEntries Load() override { return {}; }
  bool Save(const engine::PrefsEntries&) override { return problem.empty(); }
  std::string Describe() const override { return "scripted"; }
  std::string Problem() const override { return problem; }

  std::string problem;
};

struct Heard {
  std::vector<std::string> console;
  std::vector<std::string> notices;  // every text the notice was given, "" when hidden
};

app::PageSaveWatch::Page PageFor(Heard& heard) {
  return {[&heard](const std::string& line) { heard.console.push_back(line); },
          [&heard](const std::string& text) { heard.notices.push_back(text); }};
}

TEST(PageSaveWatchTest, TheNoticeShowsWhileSavesFailAndTheConsoleHearsEachChangeOnce) {
  auto owned = std::make_unique<ScriptedBackend>();
  ScriptedBackend& backend = *owned;
  engine::PrefsStore store(std::move(owned));
  Heard heard;
  app::PageSaveWatch watch(PageFor(heard));
  watch.Watch(store);
  EXPECT_TRUE(heard.console.empty());
  EXPECT_TRUE(heard.notices.empty());

  const std::string full = "the browser's storage for this site is full";
  const std::string denied = "the browser does not let this page write its storage (x)";
  struct Step {
    std::string problem;  // empty: the save works
    std::vector<std::string> console;
    std::vector<std::string> notices;
  };
  const std::vector<Step> steps = {
      {full, {"glosshop: the progress could not be saved: " + full}, {watch.NoticeText(full)}},
      {full, {}, {}},
      {denied, {}, {watch.NoticeText(denied)}},
      {"", {"glosshop: the progress is saved again"}, {""}},
      {"", {}, {}},
      {full, {"glosshop: the progress could not be saved: " + full}, {watch.NoticeText(full)}},
  };
  engine::LogCapture capture;
  for (std::size_t i = 0; i < steps.size(); ++i) {
    const Step& step = steps[i];
    heard = {};
    backend.problem = step.problem;
    store.Save();
    EXPECT_EQ(heard.console, step.console) << "save " << i;
    EXPECT_EQ(heard.notices, step.notices) << "save " << i;
    EXPECT_EQ(watch.saved(), step.problem.empty()) << "save " << i;
    EXPECT_EQ(watch.problem(), step.problem) << "save " << i;
  }
  EXPECT_EQ(watch.NoticeText(full),
            "Progress is not being saved: the browser's storage for this site is full. Play goes "
            "on, and every save tries again.");
}

TEST(PageSaveWatchTest, AStoreThatCannotBeSavedFromTheStartIsToldAtOnceAndNotAgain) {
  auto owned = std::make_unique<ScriptedBackend>();
  const std::string damaged = "the progress stored in this browser cannot be kept aside";
  owned->problem = damaged;
  engine::PrefsStore store(std::move(owned));
  Heard heard;
  app::PageSaveWatch watch(PageFor(heard));
  watch.Watch(store);
  EXPECT_EQ(heard.console, std::vector<std::string>{
                               "glosshop: " + damaged +
                               "; this run keeps its progress in memory until it can be saved"});
  EXPECT_EQ(heard.notices, std::vector<std::string>{watch.NoticeText(damaged)});
  heard = {};
  engine::LogCapture capture;
  store.Save();  // fails as the start said: nothing new to tell
  EXPECT_TRUE(heard.console.empty());
  EXPECT_TRUE(heard.notices.empty());
  EXPECT_FALSE(watch.saved());
}

}  // namespace
