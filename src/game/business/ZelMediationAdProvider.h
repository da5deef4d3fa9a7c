#pragma once

#include <string>

#include "game/business/ZelAdSettings.h"
#include "game/business/ZelAds.h"
#include "sdk/mediation/MediationTuning.h"

namespace sdk {
class MediationAgent;
struct AdError;
struct RewardPlacement;
}  // namespace sdk

namespace game {

// The ads object over the ad mediation SDK (its single agent object). Interstitials show only
// once the ad-free time (real seconds since the application started) is over; a request that
// finds no advert ready asks for one and calls back false at once. The callback of the last
// shown interstitial and rewarded video is kept and run from the SDK's events.
class ZelMediationAdProvider final : public ZelAds {
 public:
  // Subscribes to the SDK's events. `settings` carries the stand-in SDK's tuning (delays,
  // fill rate, durations), handed over when the SDK is started.
  explicit ZelMediationAdProvider(const ZelAdSettings& settings = ZelAdSettings{});
  // Unsubscribes every handler that the constructor subscribed.
  ~ZelMediationAdProvider() override;
  ZelMediationAdProvider(const ZelMediationAdProvider&) = delete;
  ZelMediationAdProvider& operator=(const ZelMediationAdProvider&) = delete;

  // Starts the SDK with appkey, then loads an interstitial and (a no-op) a rewarded video.
  void Initialize() override;
  void ShowConsentPopupUp() override {}
  void OnApplicationPause(bool isPaused) override;
  void VertifyIntegration() override;
  // Nothing when one is ready; an interstitial, or a standard banner at the bottom of the
  // screen. Other kinds load nothing.
  void LoadAd(ZelAdUnitType unitType) override;
  void ShowAd(ZelAdUnitType unitType, AdCallback callback) override;
  // Rewarded videos and interstitials can be ready; other kinds never are.
  bool IsAdReady(ZelAdUnitType unitType) override;
  void RemoveBannerAd(bool shouldDestroy) override;

  AdCallback interstitialCompletionAction;
  AdCallback rewardedCompletionAction;

 private:
  // ---- SDK events ----
  void OnInitializationCompleted();
  void OnConsentViewLoaded(const std::string& consentViewType);
  void OnConsentViewFailedToLoad(const std::string& consentViewType, const sdk::AdError& error);
  void OnConsentViewFailedToShow(const std::string& consentViewType, const sdk::AdError& error);
  void OnConsentViewAccepted(const std::string& consentViewType);
  void OnConsentViewDismissed(const std::string& consentViewType);
  void OnConsentViewShown(const std::string& consentViewType);
  void OnInterstitialClosed();
  void OnInterstitialShowFailed(const sdk::AdError& error);
  void OnRewardedVideoRewarded(const sdk::RewardPlacement& placement);
  void OnRewardedVideoClosed();

  // Subscribes (true) or unsubscribes (false) every handler above.
  void Subscribe(sdk::MediationAgent& agent, bool add);

  sdk::MediationAgent* agent_;
  sdk::MediationTuning tuning_;
};

}  // namespace game
