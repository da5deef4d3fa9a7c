#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <utility>

#include "engine/prefs/Prefs.h"

namespace app {

// Tells the player in the page when the run's progress is not safe in the browser's storage,
// and the summary whether it was saved in the end. The page's notice (small, over the game,
// never in the way of play) shows while saves fail, with the store's reason, and goes at the
// first save that works; the console hears the first failure of each run of failures and the
// save that works after them. Must outlive the engine whose store it watches: the engine
// saves as it goes, and once more as it goes away.
class PageSaveWatch {
 public:
  struct Page {
    std::function<void(const std::string&)> console;  // one line, without its line break
    std::function<void(const std::string&)> notice;   // the notice's text; empty hides it
  };

  explicit PageSaveWatch(Page page) : page_(std::move(page)) {}

  // Says what the store was like at start (its backend's problem, such as a damaged store
  // that cannot be kept aside) and listens to every save of `store` from now on.
  void Watch(engine::PrefsStore& store) {
    if (const std::string problem = store.backend().Problem(); !problem.empty()) {
      told_ = problem;
      Console(problem + "; this run keeps its progress in memory until it can be saved");
      Notice(problem);
    }
    store.SetSaveListener([this](bool saved, std::string_view problem) { Saved(saved, problem); });
  }

  // Whether the last save wrote everything (true before the first one).
  bool saved() const { return saved_; }
  // Why the last save failed; empty when it did not.
  const std::string& problem() const { return problem_; }

  // The notice's text for `problem`.
  static std::string NoticeText(std::string_view problem) {
    return "Progress is not being saved: " + std::string(problem) +
           ". Play goes on, and every save tries again.";
  }

 private:
  void Saved(bool saved, std::string_view problem) {
    saved_ = saved;
    problem_ = saved ? "" : std::string(problem);
    if (saved) {
      if (!told_.empty()) {
        Console("the progress is saved again");
        if (page_.notice) page_.notice("");
      }
      told_.clear();
      return;
    }
    if (problem_ == told_) return;  // said already
    if (told_.empty()) Console("the progress could not be saved: " + problem_);
    told_ = problem_;
    Notice(problem_);
  }

  void Console(const std::string& line) {
    if (page_.console) page_.console("glosshop: " + line);
  }
  void Notice(const std::string& problem) {
    if (page_.notice) page_.notice(NoticeText(problem));
  }

  Page page_;
  bool saved_ = true;
  std::string problem_;
  std::string told_;  // the problem the page shows, empty while none
};

}  // namespace app
