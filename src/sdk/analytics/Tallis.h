#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/app/EngineSystem.h"
#include "sdk/analytics/ProgressionStatus.h"

namespace sdk {

// The analytics stand-in: records progression events as JSON lines,
//   {"ts":1766470000123,"status":"completed","category":"Levels","stage":"level_4"}
// (ts in milliseconds since 1970), appended to analytics.jsonl in the application's data
// folder. Each event is written out as it is sent (one append, flushed), so a game that is
// killed loses none. A file that cannot be written gives a log line; its events wait for the
// next try: the next event, the application going to the background or asking to quit, or the
// engine going away. Something that is no regular file in its place (a FIFO) takes nothing and
// is never waited on: the events are dropped, with a log line and problem(). Past
// kFileLimitBytes the file becomes "analytics.jsonl.1" (replacing an older one) and starts
// again, as in the browser, so at most about twice the limit is kept.
//
// A system of the current engine, registered with the game's systems (game/core/GameSystems.h).
// Main thread only.
class Tallis final : public engine::EngineSystem {
 public:
  static constexpr std::string_view kFileName = "analytics.jsonl";
  static constexpr std::uintmax_t kFileLimitBytes = 512 * 1024;  // some 3,000 levels
  static constexpr engine::SystemSlot kSlot = engine::SystemSlot::Analytics;

  // Tries once more to write out what is still waiting.
  ~Tallis() override;

  // Picks the file in the current data folder. Events sent before this are dropped (logged).
  void Initialize();
  bool isInitialized() const { return initialized_; }
  // The log file, empty before Initialize.
  const std::string& filePath() const { return path_; }

  // Writes the event's line out at once, after any that are still waiting.
  void AddProgressionEvent(ProgressionStatus status, std::string_view category,
                           std::string_view stage);

  // Appends the waiting lines to the file in one write; false (logged) when it could not be
  // written, in which case they keep waiting.
  bool Flush();
  // Lines waiting to be written (after a failed write).
  std::size_t pendingCount() const { return pending_.size(); }
  // Lines dropped because the file was no regular file, and why the last ones were ("<path> is
  // a FIFO, not a regular file"); 0 and empty while none was.
  std::size_t droppedCount() const { return dropped_; }
  const std::string& problem() const { return problem_; }

  // Tries the waiting lines again when the application has just gone to the background.
  void PlatformEvents() override;
  // Tries them again once the application has asked to quit.
  void LateStep() override;

 private:
  std::vector<std::string> pending_;
  std::string path_;
  std::string problem_;
  std::size_t dropped_ = 0;
  bool initialized_ = false;
  bool wasPaused_ = false;
  bool quitFlushed_ = false;
};

}  // namespace sdk
