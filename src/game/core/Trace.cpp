/*
 * Builds one JSON line per event for the sink, common fields first because ordered_json keeps
 * insertion order.
 */
#include "game/core/Trace.h"

#include "engine/time/Time.h"

namespace game {

void Trace::Emit(std::string_view event, const nlohmann::ordered_json& fields) {
  if (sink_ == nullptr) return;  // quiet: tracing is off

  nlohmann::ordered_json line;
  line["frame"] = engine::Time::frameCount();
  line["time"] = engine::Time::timeAsDouble();
  line["event"] = event;
  // The default argument is a JSON null, which adds no fields.
  if (fields.is_object()) {
    for (auto it = fields.begin(); it != fields.end(); ++it) line[it.key()] = it.value();
  }
  sink_->Write(line);
}

}  // namespace game
