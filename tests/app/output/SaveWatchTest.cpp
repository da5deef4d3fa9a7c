/*
 * Checks what a player reads on the terminal when saving progress goes wrong and recovers. A
 * scripted backend hands a real PrefsStore one outcome per save, the watch under test writes to an
 * in-memory terminal, and each case compares the lines with the watch's final state.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <deque>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "app/SaveWatch.h"
#include "engine/prefs/Prefs.h"

namespace {

// Gives the outcomes it was handed, one per save, with their reasons.
class ScriptedBackend final : public engine::PrefsBackend {
 public:
  explicit ScriptedBackend(std::string startProblem) : problem_(std::move(startProblem)) {}
  engine::PrefsEntries Load() override { return {}; }
  bool Save(const engine::PrefsEntries&) override {
    // The script must hold an outcome for each save, since front() on an empty deque is undefined.
    const auto [saved, problem] = outcomes.front();
    outcomes.pop_front();
    // The reason changes together with the result, so Problem() describes the latest save; a save
    // that works clears it.
    problem_ = problem;
    return saved;
  }
  std::string Describe() const override { return "/data/prefs.sqlite"; }
  std::string Problem() const override { return problem_; }

  std::deque<std::pair<bool, std::string>> outcomes;

 private:
  std::string problem_;
};

// What the watch wrote to its terminal, a line each.
class Terminal {
 public:
  Terminal() : file_(open_memstream(&buffer_, &size_)) {}
  ~Terminal() {
    // The stream must be closed before its buffer is freed, because closing can still write to it.
    std::fclose(file_);
    std::free(buffer_);
  }
  // A copy would close the same stream and free the same buffer a second time.
  Terminal(const Terminal&) = delete;
  Terminal& operator=(const Terminal&) = delete;
  std::FILE* file() { return file_; }
  std::vector<std::string> Lines() {
    // The buffer pointer and size are only up to date after a flush.
    std::fflush(file_);
    std::istringstream in(std::string(buffer_, size_));
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
  }

 private:
  // Declared ahead of file_ so that these initialisers run before open_memstream is given their
  // addresses, not after.
  char* buffer_ = nullptr;
  std::size_t size_ = 0;
  std::FILE* file_;
};

const std::pair<bool, std::string> kSaved{true, ""};
const std::pair<bool, std::string> kFull{false, "the disk is full"};
const std::pair<bool, std::string> kLocked{false, "the store is locked"};

TEST(SaveWatchTest, TheTerminalHearsOfTroubleOnceAndOfTheMendAndTheSummaryOfTheLastSave) {
  struct Case {
    const char* name;
    std::string startProblem;
    std::string movedAside;
    bool readTheStore;
    std::vector<std::pair<bool, std::string>> saves;
    std::vector<std::string> told;
    bool saved;
  };
  // In the second case the first failure is told, the next two stay quiet although the reason
  // changes, the working save is told, and the failure after it is told afresh. A store that could
  // not be read also gets the promise to leave the file as it is.
  const Case cases[] = {
      {"every save works", "", "", true, {kSaved, kSaved}, {}, true},
      {"failures, then a save that works, then failures again",
       "",
       "",
       true,
       {kFull, kFull, kLocked, kSaved, kFull},
       {"glosshop: the progress could not be saved: the disk is full (further failures go to the "
        "game log only)",
        "glosshop: the progress is saved again",
        "glosshop: the progress could not be saved: the disk is full (further failures go to the "
        "game log only)"},
       false},
      {"a store that could not be opened at start",
       "the store is locked",
       "",
       false,
       {kLocked, kFull},
       {"glosshop: the store is locked; this run keeps its progress in memory until it can be "
        "saved, and leaves the file as it is"},
       false},
      {"a store that could only be read at start, then mended",
       "the store is read-only",
       "",
       true,
       {kSaved},
       {"glosshop: the store is read-only; this run keeps its progress in memory until it can be "
        "saved",
        "glosshop: the progress is saved again"},
       true},
      {"a damaged store moved aside",
       "",
       "/data/prefs.sqlite.corrupt-1",
       true,
       {kSaved},
       {"glosshop: the preferences file /data/prefs.sqlite was damaged; it is kept as "
        "/data/prefs.sqlite.corrupt-1 and a fresh store was started"},
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto backend = std::make_unique<ScriptedBackend>(c.startProblem);
    // The script is filled in before the store takes ownership of the backend.
    backend->outcomes.assign(c.saves.begin(), c.saves.end());
    engine::PrefsStore store(std::move(backend));
    Terminal terminal;
    // Declared after the terminal, so it is destroyed first and its stream is still open until
    // then.
    app::SaveWatch watch(terminal.file());
    watch.Watch(store, c.movedAside, c.readTheStore);
    for (std::size_t i = 0; i < c.saves.size(); ++i) store.Save();
    EXPECT_EQ(terminal.Lines(), c.told);
    EXPECT_EQ(watch.saved(), c.saved);
    // The problem follows the last save, not the line told: the locked store case ends with the
    // full disk as its reason.
    EXPECT_EQ(watch.problem(), c.saved ? "" : c.saves.back().second);
  }
}

}  // namespace
