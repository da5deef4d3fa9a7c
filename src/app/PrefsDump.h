#pragma once

#include <string>

#include "engine/prefs/Prefs.h"

namespace app {

// The whole preferences store as one JSON object: numbers as numbers, texts as strings.
std::string PrefsToJson(const engine::PrefsEntries& entries);

}  // namespace app
