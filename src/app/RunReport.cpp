/*
 * Condenses the game's trace into one summary per level, and words the run's length for a person.
 * Each trace line is first copied to the file, if one is open, and then matched by its event name:
 * a level start appends a summary, and later events fill in the last one. Both the text and the
 * JSON leave out levels that never reached their end event.
 */
#include "app/RunReport.h"

#include <cstdio>
#include <sstream>

#include "platform/headless/HeadlessPlatform.h"

namespace app {

bool RunReport::Open(const std::string& tracePath, std::string& error) {
  if (tracePath.empty()) return true;
  // Whatever an earlier run left at this path is emptied.
  file_.open(tracePath, std::ios::trunc);
  if (!file_) {
    error = "the trace file " + tracePath + " cannot be written";
    return false;
  }
  return true;
}

RunReport::~RunReport() {
  if (file_.is_open()) file_.flush();
}

void RunReport::Write(const nlohmann::ordered_json& line) {
  if (file_.is_open()) file_ << line.dump() << '\n';
  const std::string event = line.value("event", "");
  if (event == "level_start") {
    LevelSummary level;
    level.level = line.value("level", 0);
    level.boards = static_cast<int>(line.value("boards", nlohmann::ordered_json::array()).size());
    levels_.push_back(level);
  } else if (levels_.empty()) {
    // A grade, reward or end that comes before the first level start has no summary to go to; it
    // is still in the file.
    return;
  } else if (event == "grade") {
    if (line.value("rating", "") == "Perfect") ++levels_.back().perfect;
  } else if (event == "reward") {
    levels_.back().reward = line.value("amount", 0);
    levels_.back().softCurrency = line.value("softCurrency", 0);
  } else if (event == "level_end") {
    LevelSummary& level = levels_.back();
    level.finished = true;
    level.won = line.value("completed", false);
    level.softCurrency = line.value("softCurrency", 0);
    // Flushed per level, so that a run cut short later has already handed its finished levels to
    // the system.
    if (file_.is_open()) file_.flush();
  }
}

std::string RunReport::Text() const {
  std::ostringstream out;
  for (const LevelSummary& l : levels_) {
    if (!l.finished) continue;
    out << "level " << l.level << ": " << l.boards << " boards, " << l.perfect << " perfect, "
        << (l.won ? "won" : "lost") << ", reward " << l.reward << ", coins " << l.softCurrency
        << "\n";
  }
  return out.str();
}

nlohmann::ordered_json RunReport::Json(int frames, double seconds, int finalLevel,
                                       int softCurrency) const {
  nlohmann::ordered_json levels = nlohmann::ordered_json::array();
  for (const LevelSummary& l : levels_) {
    if (!l.finished) continue;
    // Each inner pair begins with a string, so the json library builds an object from the list,
    // and ordered_json keeps the keys in this order.
    levels.push_back({{"level", l.level},
                      {"boards", l.boards},
                      {"perfect", l.perfect},
                      {"won", l.won},
                      {"reward", l.reward},
                      {"softCurrency", l.softCurrency}});
  }
  return {{"levels", levels},
          {"finalLevel", finalLevel},
          {"softCurrency", softCurrency},
          {"frames", frames},
          {"seconds", seconds}};
}

std::string DurationText(double seconds) {
  char text[48];
  if (seconds < 1.0) {
    std::snprintf(text, sizeof text, "%.0f ms", seconds * 1000.0);
  } else if (seconds < 60.0) {
    std::snprintf(text, sizeof text, "%.1f s", seconds);
  } else if (seconds < 3600.0) {
    // Cut, not rounded, so the seconds stay below 60: 3599.9 gives "59 min 59 s".
    const long whole = static_cast<long>(seconds);
    std::snprintf(text, sizeof text, "%ld min %ld s", whole / 60, whole % 60);
  } else {
    const long minutes = static_cast<long>(seconds / 60.0);
    std::snprintf(text, sizeof text, "%ld h %ld min", minutes / 60, minutes % 60);
  }
  return text;
}

std::string PlayedText(int frames, double realSeconds, bool fixedFrames) {
  const double played =
      fixedFrames ? frames * double{platform::HeadlessPlatform::kFrameTime} : realSeconds;
  std::string text = DurationText(played) + " of play (" + std::to_string(frames) + " frames)";
  if (!fixedFrames) return text;
  text += " in " + DurationText(realSeconds);
  // Without this check a zero real time would divide by zero; a run of no frames gets no speed
  // either.
  if (realSeconds > 0 && played > 0) {
    const double ratio = played / realSeconds;
    char speed[48];
    // The precision comes from the argument: 2950 frames are about 49.2 s, which in 0.23 s is a
    // ratio of 213.8, shown as "214", while 4.27 is shown as "4.3".
    std::snprintf(speed, sizeof speed, ", %.*f times real time", ratio >= 10 ? 0 : 1, ratio);
    text += speed;
  }
  return text;
}

}  // namespace app
