/*
 * Turns ad settings JSON, from a file or from text, into a ZelAdSettings. The two public functions
 * differ only in how they get the root object and in the name they give the log. The shared
 * FromFile starts from default-constructed settings and lets a SettingsReader write over the
 * fields one by one, which is why a field left unwritten still has a usable value.
 */
#include "content/AdSettingsLoader.h"

#include <optional>
#include <string>

#include "content/SettingsReader.h"
#include "engine/core/Log.h"

namespace content {

namespace {

constexpr float kLongest = 24 * 60 * 60;  // seconds; anything longer is a typing slip

game::ZelAdSettings FromFile(const std::optional<nlohmann::json>& root, const std::string& source) {
  game::ZelAdSettings settings;
  if (!root) {
    engine::Log::Warning(source + ": using the built-in ad settings, without application keys");
    return settings;
  }
  const SettingsReader file(*root, source);
  file.String("androidAdAppKey", settings.androidAdAppKey);
  file.String("iosAdAppKey", settings.iosAdAppKey);
  file.Number("firstLaunchNoAdDurationInSeconds", settings.firstLaunchNoAdDurationInSeconds, 0,
              kLongest);
  file.Number("loadDelaySeconds", settings.loadDelaySeconds, 0, kLongest);
  file.Number("fillRate", settings.fillRate, 0, 1);
  // The lower bound is 0.1 here, not 0 as for the other durations, so an interstitial of no length
  // is out of range.
  file.Number("interstitialDurationSeconds", settings.interstitialDurationSeconds, 0.1f, kLongest);
  file.Number("closeButtonDelaySeconds", settings.closeButtonDelaySeconds, 0, kLongest);
  if (settings.androidAdAppKey.empty()) {
    file.Warning("\"androidAdAppKey\" is empty: the ad mediation starts without a key");
  }
  return settings;
}

}  // namespace

game::ZelAdSettings LoadAdSettings(const std::filesystem::path& path) {
  return FromFile(SettingsReader::ReadObjectFile(path), path.string());
}

game::ZelAdSettings ParseAdSettings(std::string_view json, std::string_view source) {
  return FromFile(SettingsReader::ParseObject(json, source), std::string(source));
}

}  // namespace content
