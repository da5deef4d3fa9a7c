/*
 * Collects the game's trace lines in memory by registering itself as the trace sink, then filters
 * them by event name.
 */
#pragma once

#include <string>
#include <vector>

#include "game/core/Trace.h"

namespace testing_support {

// Keeps every trace line while it lives (the game traces only while a sink is open).
class TraceRecorder : public game::TraceSink {
 public:
  TraceRecorder() { game::Trace::SetSink(this); }
  // Leaves no sink behind, rather than an earlier one, so recorders should not overlap.
  ~TraceRecorder() override { game::Trace::SetSink(nullptr); }
  TraceRecorder(const TraceRecorder&) = delete;
  TraceRecorder& operator=(const TraceRecorder&) = delete;

  void Write(const nlohmann::ordered_json& line) override { lines_.push_back(line); }

  const std::vector<nlohmann::ordered_json>& lines() const { return lines_; }
  std::vector<nlohmann::ordered_json> Events(const std::string& name) const {
    std::vector<nlohmann::ordered_json> out;
    for (const auto& line : lines_) {
      // Every line needs an "event" key, because operator[] on a const object must find it.
      if (line["event"] == name) out.push_back(line);
    }
    return out;
  }
  // Copies the matching lines just to count them.
  int Count(const std::string& name) const { return static_cast<int>(Events(name).size()); }
  void Clear() { lines_.clear(); }

 private:
  std::vector<nlohmann::ordered_json> lines_;
};

}  // namespace testing_support
