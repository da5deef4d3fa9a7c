#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "engine/app/EngineSystem.h"
#include "sdk/analytics/ProgressionStatus.h"

namespace sdk {

// The analytics stand-in: records progression events as JSON lines,
//   {"ts":1766470000123,"status":"completed","category":"Levels","stage":"level_4"}
// (ts in milliseconds since 1970), appended to analytics.jsonl in the application's data
// folder. Events are buffered and written out every kFlushEvery events, when the application
// goes to the background, when it asks to quit and when the engine goes away. A file that
// cannot be written gives a log line; its events stay buffered for the next try.
//
// A system of the current engine, made on first use. Main thread only.
class Tallis final : public engine::EngineSystem {
 public:
  static constexpr std::size_t kFlushEvery = 10;
  static constexpr std::string_view kFileName = "analytics.jsonl";

  // Writes out what is still buffered.
  ~Tallis() override;

  // The recorder of the current engine, made on first use.
  static Tallis& Get();

  // Picks the file in the current data folder. Events sent before this are dropped (logged).
  void Initialize();
  bool isInitialized() const { return initialized_; }
  // The log file, empty before Initialize.
  const std::string& filePath() const { return path_; }

  void AddProgressionEvent(ProgressionStatus status, std::string_view category,
                           std::string_view stage);

  // Appends the buffered lines to the file; false (logged) when it could not be written, in
  // which case they stay buffered.
  bool Flush();
  // Lines waiting to be written.
  std::size_t pendingCount() const { return pending_.size(); }

  // Flushes when the application has just gone to the background.
  void PlatformEvents() override;
  // Flushes once the application has asked to quit.
  void LateStep() override;

 private:
  std::vector<std::string> pending_;
  std::string path_;
  bool initialized_ = false;
  bool wasPaused_ = false;
  bool quitFlushed_ = false;
};

}  // namespace sdk
