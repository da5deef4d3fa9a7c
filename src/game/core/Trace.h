#pragma once

#include <nlohmann/json.hpp>
#include <string_view>

namespace game {

// Where the game's trace goes (a JSON-lines file for headless runs and tests).
class TraceSink {
 public:
  virtual ~TraceSink() = default;
  // One line: {"frame":…, "time":…, "event":…, then the event's own fields}.
  virtual void Write(const nlohmann::ordered_json& line) = 0;
};

// The game's record of what happened (layouts, states, grades, stars, rewards, level ends).
// Does nothing unless a sink is open, so callers check enabled() before building fields.
class Trace {
 public:
  static bool enabled() { return sink_ != nullptr; }
  // `fields` is an object; frame, game time and the event name are put first.
  static void Emit(std::string_view event, const nlohmann::ordered_json& fields = {});
  // The sink is not owned; nullptr closes the trace.
  static void SetSink(TraceSink* sink) { sink_ = sink; }

 private:
  static inline TraceSink* sink_ = nullptr;
};

}  // namespace game
