#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/app/EngineSystem.h"
#include "engine/core/Expiry.h"
#include "engine/math/Random.h"
#include "sdk/mediation/AdError.h"
#include "sdk/mediation/AgentEvent.h"
#include "sdk/mediation/BannerOptions.h"
#include "sdk/mediation/MediationTuning.h"

namespace engine {
class Button;
}

namespace sdk {

class HouseAdBanner;
class HouseAdOverlay;

// What a rewarded video pays out.
struct RewardPlacement {
  std::string name = "DefaultRewardedVideo";
  std::string rewardName = "Coins";
  int rewardAmount = 1;
};

// The one agent object of the ad mediation stand-in: started with an application key, it
// loads interstitials, rewarded videos, banners and consent views and reports every result
// through its events, as the real mediation SDK does. Every advert it serves is a house advert
// for Gloss Hop.
//
//   - A load finishes loadDelaySeconds of real time after it was asked for; whether it has an
//     advert is drawn from the agent's own generator with the chance fillRate (no fill reports
//     a load failure). Results are handed out at the late step of a frame, never while the
//     request is still being made, and not while the agent is paused.
//   - A shown interstitial or rewarded video is a full-screen overlay on its own canvas above
//     every menu. With a window its close button appears after closeButtonDelaySeconds;
//     headless it closes itself after interstitialSeconds. A shown interstitial is used up:
//     the next one must be loaded again. Rewarded videos load again by themselves.
//   - With ads disabled (the --no-ads switch) nothing is ever ready: every load fails and
//     every show request fails at once, inside the call.
//
// A system of the current engine, registered with the game's systems (game/core/GameSystems.h);
// it goes away with the engine, after the scene. Main thread only.
class MediationAgent final : public engine::EngineSystem {
 public:
  enum class UnitState { Idle, Loading, Ready, Showing };
  static constexpr engine::SystemSlot kSlot = engine::SystemSlot::AdMediation;

  ~MediationAgent() override;

  // ---- Switches the application sets before the game starts ----
  // They hold for the engine that starts next; the game's statics owner
  // (game::GameStaticsReset) puts them back with ResetSwitches when that engine goes away.
  static void SetAdsDisabled(bool disabled);
  static bool adsDisabled();
  // No window: adverts close themselves instead of waiting for a click.
  static void SetHeadless(bool headless);
  static bool headless();
  // Seed of the agent's own generator for the fill draws (the --seed of the run): the same
  // seed gives the same fills. Reseeds the current agent too; 1 until set.
  static void SetSeed(std::uint32_t seed);
  // Ads on, with a window, seed 1.
  static void ResetSwitches();

  MediationAgent();

  // New timings and fill rate. A fill rate outside 0..1 or a negative time is logged and
  // clamped.
  void Configure(const MediationTuning& tuning);
  const MediationTuning& tuning() const { return tuning_; }

  // ---- Start-up ----
  // Starts the SDK: onInitializationCompleted follows at the next late step, and the first
  // rewarded video starts loading. A second call is logged and ignored.
  void Init(std::string_view appKey);
  bool isInitialised() const { return initialised_; }
  const std::string& appKey() const { return appKey_; }
  // Writes the integration report to the log; true when the agent is started with a key.
  bool ValidateIntegration() const;
  // While paused, no load finishes and no advert closes by itself.
  void SetPauseState(bool paused) { paused_ = paused; }
  bool isPaused() const { return paused_; }

  // ---- Interstitials ----
  // Ignored while one is loading, ready or on screen.
  void LoadInterstitial();
  bool IsInterstitialReady() const;
  // Shows the ready interstitial (onInterstitialOpened at once, onInterstitialClosed when it
  // closes); without one, onInterstitialShowFailed at once.
  void ShowInterstitial();
  UnitState interstitialState() const { return interstitial_.state; }

  // ---- Rewarded videos ----
  bool IsRewardedVideoAvailable() const;
  // Shows the available video; when it closes, onRewardedVideoRewarded then
  // onRewardedVideoClosed. Without one, onRewardedVideoShowFailed at once.
  void ShowRewardedVideo();
  UnitState rewardedState() const { return rewarded_.state; }

  // ---- Banners ----
  // Loads a banner, which shows at once when it arrives (unless hidden in the meantime).
  void LoadBanner(BannerSize size, BannerPosition position);
  void HideBanner();
  void DisplayBanner();
  void DestroyBanner();
  UnitState bannerState() const { return BannerGone() ? UnitState::Idle : banner_.state; }
  bool isBannerVisible() const;

  // ---- Consent views ("pre" before the first advert, "post" afterwards) ----
  void LoadConsentView(std::string_view consentViewType);
  // Shows a loaded view: onConsentViewShown, then onConsentViewAccepted (the stand-in's user
  // always agrees). Not loaded: onConsentViewFailedToShow at once.
  void ShowConsentView(std::string_view consentViewType);

  // ---- The advert on screen ----
  bool isShowingAd() const { return Overlay() != nullptr; }
  // The overlay's close button, or nullptr when no advert is shown or its button is not up yet.
  // Valid until the advert closes.
  engine::Button* closeButton() const;
  // Closes the advert on screen (its close button does this); nothing if none is shown.
  void CloseAd();

  // ---- Events ----
  AgentEvent<> onInitializationCompleted;
  AgentEvent<> onInterstitialReady;
  AgentEvent<const AdError&> onInterstitialLoadFailed;
  AgentEvent<> onInterstitialOpened;
  AgentEvent<> onInterstitialClosed;
  AgentEvent<const AdError&> onInterstitialShowFailed;
  AgentEvent<bool> onRewardedVideoAvailabilityChanged;
  AgentEvent<> onRewardedVideoOpened;
  AgentEvent<const RewardPlacement&> onRewardedVideoRewarded;
  AgentEvent<> onRewardedVideoClosed;
  AgentEvent<const AdError&> onRewardedVideoShowFailed;
  AgentEvent<> onBannerLoaded;
  AgentEvent<const AdError&> onBannerLoadFailed;
  AgentEvent<const std::string&> onConsentViewLoaded;
  AgentEvent<const std::string&, const AdError&> onConsentViewFailedToLoad;
  AgentEvent<const std::string&> onConsentViewShown;
  AgentEvent<const std::string&, const AdError&> onConsentViewFailedToShow;
  AgentEvent<const std::string&> onConsentViewAccepted;
  AgentEvent<const std::string&> onConsentViewDismissed;

  // ---- Engine steps ----
  void LateStep() override;

 private:
  struct Unit {
    UnitState state = UnitState::Idle;
    double due = 0;  // real seconds at which a load finishes
  };
  struct ConsentLoad {
    std::string type;
    double due = 0;
    bool loaded = false;
  };
  enum class Showing { None, Interstitial, Rewarded };

  static double Now();
  // Why a load request fails at once (ads disabled, not started), or nothing.
  std::optional<AdError> LoadRefusal() const;
  // Why a show request fails at once (an advert on screen, nothing `ready`), or nothing;
  // `notReady` describes the missing advert.
  std::optional<AdError> ShowRefusal(bool ready, const char* notReady) const;
  // Real seconds from showing an advert until it closes itself (headless) or its close button
  // comes up (with a window).
  float OverlayWait() const;
  // A finished load: true when the draw gives an advert.
  bool DrawFill();
  void FinishLoads(double now);
  void UpdateOverlay(double now);
  void OpenOverlay(Showing what);
  // The advert that was on screen is gone: its state goes back and its events go out.
  void ReportClosed(bool watched);
  // The overlay and the banner while they live; someone else (a scene teardown) may destroy
  // their objects, and their guards say so.
  HouseAdOverlay* Overlay() const;
  HouseAdBanner* Banner() const;
  bool BannerGone() const { return bannerView_ != nullptr && bannerGuard_.expired(); }
  // Catches up with an overlay or a banner destroyed by someone else: the advert counts as
  // closed unwatched (reported at the next late step, not in the middle of a call) and the
  // banner as never loaded. First thing in every call that reads or changes them.
  void Settle();

  MediationTuning tuning_;
  engine::Rng rng_{1};
  std::string appKey_;
  bool initialised_ = false;
  bool initCompletedPending_ = false;
  bool paused_ = false;

  Unit interstitial_;
  Unit rewarded_;
  Unit banner_;
  BannerSize bannerSize_ = BannerSize::Banner;
  BannerPosition bannerPosition_ = BannerPosition::Bottom;
  bool bannerHidden_ = false;
  HouseAdBanner* bannerView_ = nullptr;
  engine::Expiry bannerGuard_;
  std::vector<ConsentLoad> consent_;

  HouseAdOverlay* overlay_ = nullptr;
  engine::Expiry overlayGuard_;
  Showing showing_ = Showing::None;
  double shownAt_ = 0;
  bool closedFromOutside_ = false;  // the overlay was destroyed by someone else
};

}  // namespace sdk
