#pragma once

#include <filesystem>
#include <string_view>

#include "game/business/ZelAdSettings.h"

namespace content {

// Reads the ad settings (assets/ZelAdSettings.json). A missing or malformed file logs an error
// naming the file and what is wrong and gives the built-in settings (no application keys, 60 s
// without ads on the first launch, the stand-in's default tuning); a field that is missing or
// wrong logs a line naming the file and the field and keeps that field's built-in value.
game::ZelAdSettings LoadAdSettings(const std::filesystem::path& path);
// The same for JSON text; `source` names it in the log.
game::ZelAdSettings ParseAdSettings(std::string_view json, std::string_view source);

}  // namespace content
