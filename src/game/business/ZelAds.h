#pragma once

#include <functional>
#include <string>

#include "game/business/ZelAdUnitType.h"

namespace game {

// The game's view of an ad mediation: it loads and shows adverts. A show request never blocks:
// when nothing can be shown its callback runs at once with false.
class ZelAds {
 public:
  // Receives true when the advert was shown to its end (an interstitial closed, a rewarded
  // video rewarded), false otherwise.
  using AdCallback = std::function<void(bool)>;

  virtual ~ZelAds() = default;

  // Starts the SDK with `appkey` and asks for the first adverts.
  virtual void Initialize() = 0;
  virtual void ShowConsentPopupUp() = 0;
  // The application went to the background (true) or came back (false).
  virtual void OnApplicationPause(bool isPaused) = 0;
  // Asks the SDK to check its integration (it writes its report to the log).
  virtual void VertifyIntegration() = 0;
  virtual void LoadAd(ZelAdUnitType unitType) = 0;
  // Shows an advert of `unitType`; `callback` runs once, at once or when the advert is over.
  virtual void ShowAd(ZelAdUnitType unitType, AdCallback callback) = 0;
  virtual bool IsAdReady(ZelAdUnitType unitType) = 0;
  // Destroys the banner when `shouldDestroy`, else hides it.
  virtual void RemoveBannerAd(bool shouldDestroy) = 0;

  // The App Tracking Transparency prompt belongs to another platform: nothing happens here.
  void ShowNativeATTPrompt() {}

  std::string appkey;  // the application key handed to the SDK; empty until the manager sets it
  // Seconds of real time after the application's start during which no interstitial shows.
  float adFreeDuration = 120;
};

}  // namespace game
