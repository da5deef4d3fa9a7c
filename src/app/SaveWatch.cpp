/*
 * Turns the outcome of each save into at most one terminal line per spell of failures, plus one
 * when saving works again.
 */
#include "app/SaveWatch.h"

namespace app {

void SaveWatch::Tell(const std::string& line) {
  std::fprintf(terminal_, "glosshop: %s\n", line.c_str());
  std::fflush(terminal_);
}

void SaveWatch::Watch(engine::PrefsStore& store, const std::string& movedAside, bool readTheStore) {
  if (!movedAside.empty()) {
    Tell("the preferences file " + store.backend().Describe() + " was damaged; it is kept as " +
         movedAside + " and a fresh store was started");
  }
  if (const std::string problem = store.backend().Problem(); !problem.empty()) {
    toldProblem_ = problem;
    Tell(problem + "; this run keeps its progress in memory until it can be saved" +
         (readTheStore ? "" : ", and leaves the file as it is"));
  }
  store.SetSaveListener([this](bool saved, std::string_view problem) { Saved(saved, problem); });
}

// The terminal hears of the first failure only, but problem_ follows each one, so the summary has
// the latest reason. If the start already told the same problem, the first failure is silent. A
// success clears both marks, so a later failure is told anew.
void SaveWatch::Saved(bool saved, std::string_view problem) {
  if (muted_) return;
  saved_ = saved;
  problem_ = saved ? "" : std::string(problem);
  if (saved) {
    if (failureTold_ || !toldProblem_.empty()) Tell("the progress is saved again");
    failureTold_ = false;
    toldProblem_.clear();
    return;
  }
  if (failureTold_) return;
  failureTold_ = true;
  // Said once; what the start already said is not repeated.
  if (problem_ != toldProblem_) {
    Tell("the progress could not be saved: " + problem_ +
         " (further failures go to the game log only)");
  }
  toldProblem_ = problem_;
}

}  // namespace app
