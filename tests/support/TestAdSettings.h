#pragma once

#include "game/business/ZelAdSettings.h"

namespace testing_support {

// Ad settings for tests: the stand-in fills every load after 1 s, a shown interstitial closes
// itself after 2 s (its close button would come after 1 s), and the first 60 s of a first
// launch are free of adverts.
inline game::ZelAdSettings TestAdSettings() {
  game::ZelAdSettings settings;
  settings.androidAdAppKey = "test-key";
  settings.firstLaunchNoAdDurationInSeconds = 60;
  settings.loadDelaySeconds = 1;
  settings.fillRate = 1;
  settings.interstitialDurationSeconds = 2;
  settings.closeButtonDelaySeconds = 1;
  return settings;
}

}  // namespace testing_support
