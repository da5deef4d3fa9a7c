// The readers of the designer's files (assets/scene.json, assets/ZelAdSettings.json) on any
// text: they never fail to return, and what they give is always something the game can use.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "FuzzCheck.h"
#include "content/AdSettingsLoader.h"
#include "content/SceneData.h"
#include "game/business/ZelAdSettings.h"

namespace {

bool UsableTime(float seconds) { return std::isfinite(seconds) && seconds >= 0; }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);

  const content::SceneData look = content::ParseSceneData(text, "fuzz scene.json");
  // Levels pick a sky and its fog by one index, and the first polish colour always exists.
  FUZZ_CHECK(!look.skyboxMaterials.empty());
  FUZZ_CHECK(look.fogColors.size() == look.skyboxMaterials.size());
  FUZZ_CHECK(!look.nailPaintColors.empty());
  FUZZ_CHECK(look.rotationFrequency >= 0);
  FUZZ_CHECK(!look.forceRed || look.skyboxMaterials.size() >= 4);
  for (const auto& sky : look.skyboxMaterials) FUZZ_CHECK(sky != nullptr);

  const game::ZelAdSettings ads = content::ParseAdSettings(text, "fuzz ZelAdSettings.json");
  FUZZ_CHECK(UsableTime(ads.firstLaunchNoAdDurationInSeconds));
  FUZZ_CHECK(UsableTime(ads.loadDelaySeconds));
  FUZZ_CHECK(ads.fillRate >= 0 && ads.fillRate <= 1);
  FUZZ_CHECK(UsableTime(ads.interstitialDurationSeconds) && ads.interstitialDurationSeconds > 0);
  FUZZ_CHECK(UsableTime(ads.closeButtonDelaySeconds));
  return 0;
}
