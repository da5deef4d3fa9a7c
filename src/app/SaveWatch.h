#pragma once

#include <cstdio>
#include <string>
#include <string_view>

#include "engine/prefs/Prefs.h"

namespace app {

// Tells the player on the terminal when the run's progress is not safe in the data folder, and
// the summary whether it was saved in the end. On the terminal: the store's state at start (it
// cannot be opened or written, or a damaged one was moved aside), the first save that fails
// (later ones go to the game log only, which has every one) and a save that works again after
// failures. Must outlive the engine whose store it watches, since the engine saves as it goes.
class SaveWatch {
 public:
  explicit SaveWatch(std::FILE* terminal = stderr) : terminal_(terminal) {}

  // Says what the store was like at start (its backend's problem; `movedAside`: where a damaged
  // file went, or empty; `readTheStore`: whether the backend read what the store holds) and
  // listens to every save of `store` from now on.
  void Watch(engine::PrefsStore& store, const std::string& movedAside, bool readTheStore);

  // From now on says nothing more and keeps the outcome it has: the run was given up and has
  // said why (the saves of its way out are refused on purpose).
  void Mute() noexcept { muted_ = true; }

  // Whether the last save wrote everything (true before the first one).
  bool saved() const { return saved_; }
  // Why the last save failed; empty when it did not.
  const std::string& problem() const { return problem_; }

 private:
  void Saved(bool saved, std::string_view problem);
  void Tell(const std::string& line);

  std::FILE* terminal_;
  bool saved_ = true;
  bool muted_ = false;
  bool failureTold_ = false;
  std::string problem_;
  std::string toldProblem_;  // the problem the terminal last heard of
};

}  // namespace app
