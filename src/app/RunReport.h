#pragma once

#include <fstream>
#include <string>
#include <vector>

#include "game/core/Trace.h"

namespace app {

// What one level of a run came to, for the summary.
struct LevelSummary {
  int level = 0;
  int boards = 0;
  int perfect = 0;
  bool finished = false;  // the level ended (won or lost)
  bool won = false;
  int reward = 0;
  int softCurrency = 0;
};

// The game's trace for this run: it keeps a summary of every level and, when asked, writes
// every line to a JSON-lines file. The file is flushed at each level's end and when the report
// goes away.
class RunReport : public game::TraceSink {
 public:
  // `tracePath` empty: no file. False (with `error`) when the file cannot be opened.
  bool Open(const std::string& tracePath, std::string& error);
  ~RunReport() override;

  void Write(const nlohmann::ordered_json& line) override;

  const std::vector<LevelSummary>& levels() const { return levels_; }
  // One line per level: "level 1: 5 boards, 4 perfect, won, reward 12, coins 12".
  std::string Text() const;
  nlohmann::ordered_json Json(int frames, double seconds, int finalLevel, int softCurrency) const;

 private:
  std::ofstream file_;
  std::vector<LevelSummary> levels_;
};

// A span of time for a person: "350 ms", "49.0 s", "12 min 5 s", "3 h 20 min".
std::string DurationText(double seconds);

// What a run played and how long it took, for the summary. `fixedFrames` (headless): each
// frame is 1/60 s of game time however fast it runs, "49.2 s of play (2950 frames) in 230 ms,
// 214 times real time"; in a window play is real time, "49.2 s of play (2950 frames)".
std::string PlayedText(int frames, double realSeconds, bool fixedFrames);

}  // namespace app
