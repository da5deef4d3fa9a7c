#include "app/PrefsDump.h"

#include <nlohmann/json.hpp>

namespace app {

std::string PrefsToJson(const engine::PrefsEntries& entries) {
  nlohmann::ordered_json out = nlohmann::ordered_json::object();
  for (const auto& [key, value] : entries) {
    std::visit([&out, &k = key](const auto& v) { out[k] = v; }, value);
  }
  return out.dump();
}

}  // namespace app
