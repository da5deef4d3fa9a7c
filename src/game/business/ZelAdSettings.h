#pragma once

#include <string>

namespace game {

// The ad settings asset ("ZelAdSettings"), read from assets/ZelAdSettings.json. The application
// keys live only in that file; without it they are empty. Seconds are real time.
struct ZelAdSettings {
  std::string androidAdAppKey;  // the key given to the ad mediation SDK
  std::string iosAdAppKey;      // kept for the settings' completeness; never read
  // No interstitial is shown this long after the very first launch's start.
  float firstLaunchNoAdDurationInSeconds = 60;

  // ---- Tuning of the ad mediation stand-in ----
  float loadDelaySeconds = 1.5f;             // from a load request until the ad is ready
  float fillRate = 0.9f;                     // chance, 0..1, that a load request fills
  float interstitialDurationSeconds = 5.0f;  // headless: an interstitial closes by itself
  float closeButtonDelaySeconds = 3.0f;      // desktop: until the close button appears
};

}  // namespace game
