#include "sdk/mediation/MediationAgent.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/app/Engine.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/time/Time.h"
#include "sdk/mediation/HouseAdBanner.h"
#include "sdk/mediation/HouseAdOverlay.h"

namespace sdk {

namespace {

// These switches live outside the agent, so they can be set before one exists. The two flags are
// read at each use, so a change also affects a running agent.
bool gAdsDisabled = false;
bool gHeadless = false;
std::uint32_t gSeed = 1;

const char* YesNo(bool value) { return value ? "yes" : "no"; }

bool KnownConsentView(const std::string& type) { return type == "pre" || type == "post"; }

// A time from the settings: negative or NaN counts as 0.
float ValidSeconds(float seconds, const char* name) {
  // NaN fails this comparison as well, so it falls through to the warning instead of reaching a
  // due time, where no later comparison would come true.
  if (seconds >= 0) return seconds;
  engine::Log::Warning(std::string("Mediation: ") + name + " must not be negative; using 0");
  return 0;
}

}  // namespace

// Replaces the generator's default seed, so a seed set before the agent was built still decides
// its first draw.
MediationAgent::MediationAgent() { rng_.Seed(gSeed); }

// The overlay and the banner are plain pointers to scene objects, so nothing on screen is
// destroyed from here.
MediationAgent::~MediationAgent() = default;

void MediationAgent::SetAdsDisabled(bool disabled) { gAdsDisabled = disabled; }
bool MediationAgent::adsDisabled() { return gAdsDisabled; }
void MediationAgent::SetHeadless(bool headless) { gHeadless = headless; }
bool MediationAgent::headless() { return gHeadless; }
void MediationAgent::ResetSwitches() {
  gAdsDisabled = false;
  gHeadless = false;
  // Only the stored seed goes back; a live agent keeps its generator where it is, unlike in
  // SetSeed.
  gSeed = 1;
}

void MediationAgent::SetSeed(std::uint32_t seed) {
  gSeed = seed;
  if (MediationAgent* agent = engine::Engine::Find<MediationAgent>()) agent->rng_.Seed(seed);
}

double MediationAgent::Now() { return engine::Time::State().realtime; }

std::optional<AdError> MediationAgent::LoadRefusal() const {
  // Disabled ads are reported ahead of a missing Init, so with both true the caller gets
  // kAdsDisabled.
  if (gAdsDisabled) return AdError{AdError::kAdsDisabled, "ads are disabled"};
  if (!initialised_) return AdError{AdError::kNotInitialised, "Init has not been called"};
  return std::nullopt;
}

std::optional<AdError> MediationAgent::ShowRefusal(bool ready, const char* notReady) const {
  // The advert on screen is checked first, so it refuses a show even when another advert is ready.
  if (Overlay() != nullptr) {
    return AdError{AdError::kAlreadyShowing, "an advert is already on screen"};
  }
  if (ready) return std::nullopt;
  // Callers pass ready as false while ads are disabled, so this line is reached then and gives the
  // real reason instead of notReady.
  if (gAdsDisabled) return AdError{AdError::kAdsDisabled, "ads are disabled"};
  return AdError{AdError::kNotReady, notReady};
}

float MediationAgent::OverlayWait() const {
  return gHeadless ? tuning_.interstitialSeconds : tuning_.closeButtonDelaySeconds;
}

// Loads already under way keep their due time. The overlay's wait is read from the tuning at each
// step, so new timings also apply to an advert already on screen.
void MediationAgent::Configure(const MediationTuning& tuning) {
  tuning_ = tuning;
  // Written as a negated range test so that NaN enters the branch too. A rate of 1.5 becomes 1,
  // -0.2 becomes 0, and NaN becomes 0 by its own test because clamp would hand it back unchanged.
  if (!(tuning_.fillRate >= 0 && tuning_.fillRate <= 1)) {
    const float clamped =
        std::isnan(tuning_.fillRate) ? 0.0f : std::clamp(tuning_.fillRate, 0.0f, 1.0f);
    engine::Log::Warning("Mediation: fill rate " + std::to_string(tuning_.fillRate) +
                         " is outside 0..1; using " + std::to_string(clamped));
    // Stored after the warning, which still prints the value that was passed in.
    tuning_.fillRate = clamped;
  }
  tuning_.loadDelaySeconds = ValidSeconds(tuning_.loadDelaySeconds, "the load delay");
  tuning_.interstitialSeconds = ValidSeconds(tuning_.interstitialSeconds, "the advert duration");
  tuning_.closeButtonDelaySeconds =
      ValidSeconds(tuning_.closeButtonDelaySeconds, "the close button delay");
}

// ---- Start-up ----

void MediationAgent::Init(std::string_view appKey) {
  if (initialised_) {
    engine::Log::Warning("Mediation: Init called again; the agent is already started");
    return;
  }
  // An empty key only warns; the agent starts all the same, and ValidateIntegration is where it
  // counts against the result.
  if (appKey.empty()) {
    engine::Log::Warning("Mediation: started without an application key");
  }
  initialised_ = true;
  appKey_ = std::string(appKey);
  // The event waits for LateStep, so a handler added just after Init returns still hears it.
  initCompletedPending_ = true;
  engine::Log::Info("Mediation: started with application key \"" + appKey_ + "\"");
  // Rewarded videos have no public load call, so the first load has to begin here.
  if (!gAdsDisabled) rewarded_ = {UnitState::Loading, Now() + tuning_.loadDelaySeconds};
}

bool MediationAgent::ValidateIntegration() const {
  engine::Log::Info("Mediation integration: stand-in agent serving house adverts");
  engine::Log::Info(std::string("Mediation integration: application key ") +
                    (appKey_.empty() ? "MISSING" : "set (" + appKey_ + ")"));
  engine::Log::Info(std::string("Mediation integration: started ") + YesNo(initialised_) +
                    ", ads disabled " + YesNo(gAdsDisabled) + ", headless " + YesNo(gHeadless));
  const bool ok = initialised_ && !appKey_.empty();
  engine::Log::Info(std::string("Mediation integration: ") + (ok ? "VERIFIED" : "NOT VERIFIED"));
  return ok;
}

// ---- Interstitials ----

void MediationAgent::LoadInterstitial() {
  if (const std::optional<AdError> error = LoadRefusal()) {
    onInterstitialLoadFailed.Invoke(*error);
    return;
  }
  if (interstitial_.state != UnitState::Idle) return;
  // With a delay of 2, a request at 10.0 is due at 12.0 and finishes at the first unpaused late
  // step at or after that time.
  interstitial_ = {UnitState::Loading, Now() + tuning_.loadDelaySeconds};
}

bool MediationAgent::IsInterstitialReady() const {
  // Disabling ads hides a loaded interstitial without dropping it: its state stays Ready.
  return !gAdsDisabled && interstitial_.state == UnitState::Ready;
}

void MediationAgent::ShowInterstitial() {
  Settle();
  if (const std::optional<AdError> error =
          ShowRefusal(IsInterstitialReady(), "no interstitial is loaded")) {
    onInterstitialShowFailed.Invoke(*error);
    return;
  }
  // The state and the overlay are in place before the opened event, so a handler already sees the
  // advert as showing.
  interstitial_.state = UnitState::Showing;
  OpenOverlay(Showing::Interstitial);
  onInterstitialOpened.Invoke();
}

// ---- Rewarded videos ----

bool MediationAgent::IsRewardedVideoAvailable() const {
  return !gAdsDisabled && rewarded_.state == UnitState::Ready;
}

void MediationAgent::ShowRewardedVideo() {
  Settle();
  if (const std::optional<AdError> error =
          ShowRefusal(IsRewardedVideoAvailable(), "no rewarded video is available")) {
    onRewardedVideoShowFailed.Invoke(*error);
    return;
  }
  rewarded_.state = UnitState::Showing;
  OpenOverlay(Showing::Rewarded);
  // Availability drops before the opened event; the unit is already Showing, so a handler that
  // asks gets the same answer.
  onRewardedVideoAvailabilityChanged.Invoke(false);
  onRewardedVideoOpened.Invoke();
}

// ---- Banners ----

void MediationAgent::LoadBanner(BannerSize size, BannerPosition position) {
  // A banner destroyed by other code goes back to Idle here; otherwise its old Ready state would
  // make this request be ignored.
  Settle();
  if (const std::optional<AdError> error = LoadRefusal()) {
    onBannerLoadFailed.Invoke(*error);
    return;
  }
  if (banner_.state != UnitState::Idle) return;
  bannerSize_ = size;
  bannerPosition_ = position;
  // Forgets an earlier HideBanner. Only a hide that comes after this request keeps the new banner
  // hidden when it arrives.
  bannerHidden_ = false;
  banner_ = {UnitState::Loading, Now() + tuning_.loadDelaySeconds};
}

void MediationAgent::HideBanner() {
  Settle();
  bannerHidden_ = true;
  // quiet: no banner has arrived yet; the flag hides it when it does
  if (bannerView_ != nullptr) bannerView_->gameObject()->SetActive(false);
}

void MediationAgent::DisplayBanner() {
  Settle();
  bannerHidden_ = false;
  if (bannerView_ != nullptr) bannerView_->gameObject()->SetActive(true);  // quiet: none yet
}

void MediationAgent::DestroyBanner() {
  Settle();
  if (bannerView_ != nullptr) {
    engine::GameObject* go = bannerView_->gameObject();
    // Cleared before the destruction, so BannerGone does not take this for a banner destroyed by
    // other code.
    bannerView_ = nullptr;
    go->scene()->Destroy(go);
  }
  // Also drops a load still under way; its result never arrives and no event is sent for it.
  banner_ = {};
  bannerHidden_ = false;
}

bool MediationAgent::isBannerVisible() const { return Banner() != nullptr && !bannerHidden_; }

// ---- Consent views ----

void MediationAgent::LoadConsentView(std::string_view consentViewType) {
  const std::string type(consentViewType);
  if (!initialised_) {
    onConsentViewFailedToLoad.Invoke(type, {AdError::kNotInitialised, "Init has not been called"});
    return;
  }
  // The type is not checked yet: an unknown one is refused when its load falls due. Asking twice
  // for the same type queues two entries.
  consent_.push_back({type, Now() + tuning_.loadDelaySeconds, false});
}

void MediationAgent::ShowConsentView(std::string_view consentViewType) {
  const std::string type(consentViewType);
  auto it = std::find_if(consent_.begin(), consent_.end(),
                         [&](const ConsentLoad& c) { return c.loaded && c.type == type; });
  if (it == consent_.end()) {
    onConsentViewFailedToShow.Invoke(
        type, {AdError::kConsentViewNotLoaded, "consent view \"" + type + "\" is not loaded"});
    return;
  }
  // Each loaded entry serves one show. It is removed before the events, so a handler that asks for
  // the same type again needs another loaded entry.
  consent_.erase(it);
  onConsentViewShown.Invoke(type);
  onConsentViewAccepted.Invoke(type);
}

// ---- The advert on screen ----

engine::Button* MediationAgent::closeButton() const {
  const HouseAdOverlay* overlay = Overlay();
  return overlay == nullptr ? nullptr : overlay->closeButton();
}

HouseAdOverlay* MediationAgent::Overlay() const {
  return overlayGuard_.expired() ? nullptr : overlay_;
}

HouseAdBanner* MediationAgent::Banner() const {
  return bannerGuard_.expired() ? nullptr : bannerView_;
}

void MediationAgent::Settle() {
  // CloseAd clears overlay_ itself, so a pointer still set beside an expired guard means that
  // other code destroyed the overlay. Only a flag is set here; LateStep sends the events.
  if (overlay_ != nullptr && overlayGuard_.expired()) {
    overlay_ = nullptr;
    closedFromOutside_ = true;
  }
  if (BannerGone()) {
    bannerView_ = nullptr;
    banner_ = {};
  }
}

void MediationAgent::OpenOverlay(Showing what) {
  // The callback keeps a plain pointer to the agent, so the agent must outlive the overlay.
  overlay_ = HouseAdOverlay::Open(what == Showing::Rewarded ? HouseAdOverlay::Kind::RewardedVideo
                                                            : HouseAdOverlay::Kind::Interstitial,
                                  [this] { CloseAd(); });
  overlayGuard_ = overlay_->Guard();
  showing_ = what;
  shownAt_ = Now();
  // Only the countdown here: the advert never closes inside the show request, so whoever
  // asked for it has returned before its closed event comes.
  overlay_->SetSecondsLeft(static_cast<int>(std::ceil(OverlayWait())), gHeadless);
}

void MediationAgent::CloseAd() {
  Settle();
  if (overlay_ == nullptr) return;  // quiet: no advert on screen
  // The agent's state is settled before any event goes out: a handler may ask for the next
  // advert at once.
  engine::GameObject* go = overlay_->gameObject();
  overlay_ = nullptr;
  go->scene()->Destroy(go);
  // Closing through here counts as watched, whether by the button, a direct call or the headless
  // timer, so a rewarded video pays out.
  ReportClosed(true);
}

void MediationAgent::ReportClosed(bool watched) {
  const Showing what = showing_;
  // Cleared before the events: a handler may open the next advert, and clearing afterwards would
  // wipe out what OpenOverlay recorded.
  showing_ = Showing::None;
  if (what == Showing::Interstitial) {
    interstitial_ = {};
    onInterstitialClosed.Invoke();
  } else if (what == Showing::Rewarded) {
    // The next load starts before the reward and closed events, so handlers find the unit Loading.
    rewarded_ = {UnitState::Loading, Now() + tuning_.loadDelaySeconds};
    if (watched) onRewardedVideoRewarded.Invoke(RewardPlacement{});
    onRewardedVideoClosed.Invoke();
  }
}

void MediationAgent::UpdateOverlay(double now) {
  if (overlay_ == nullptr) return;  // quiet: no advert on screen
  const double elapsed = now - shownAt_;
  const float wait = OverlayWait();
  if (elapsed < wait) {
    // Rounding up keeps the count at 1 or more until the wait is over: with a wait of 5, 2.3
    // seconds elapsed shows 3 and 4.9 shows 1.
    overlay_->SetSecondsLeft(static_cast<int>(std::ceil(wait - elapsed)), gHeadless);
  } else if (gHeadless) {
    CloseAd();
  } else {
    // Reached again at each later step while the advert stays up, so the call has to bear
    // repeating.
    overlay_->ShowCloseButton();
  }
}

// ---- Engine steps ----

bool MediationAgent::DrawFill() { return rng_.NextDouble() < tuning_.fillRate; }

void MediationAgent::FinishLoads(double now) {
  // Each result updates the agent's state before its event goes out, so a handler that asks
  // for another load or a show sees where things stand.
  if (interstitial_.state == UnitState::Loading && now >= interstitial_.due) {
    if (DrawFill()) {
      interstitial_.state = UnitState::Ready;
      onInterstitialReady.Invoke();
    } else {
      interstitial_ = {};
      onInterstitialLoadFailed.Invoke({AdError::kNoFill, "no fill"});
    }
  }
  if (rewarded_.state == UnitState::Loading && now >= rewarded_.due) {
    // A rewarded video without fill is tried again after another delay, as the SDK does.
    const bool filled = DrawFill();
    // Without fill the unit never returns to Idle: a try that fails at 12.0 with a delay of 2 is
    // due again at 14.0.
    rewarded_ = filled ? Unit{UnitState::Ready, now}
                       : Unit{UnitState::Loading, now + tuning_.loadDelaySeconds};
    onRewardedVideoAvailabilityChanged.Invoke(filled);
  }
  if (banner_.state == UnitState::Loading && now >= banner_.due) {
    if (DrawFill()) {
      banner_.state = UnitState::Ready;
      bannerView_ = HouseAdBanner::Open(bannerSize_, bannerPosition_);
      bannerGuard_ = bannerView_->Guard();
      if (bannerHidden_) bannerView_->gameObject()->SetActive(false);
      onBannerLoaded.Invoke();
    } else {
      banner_ = {};
      onBannerLoadFailed.Invoke({AdError::kNoFill, "no fill"});
    }
  }
  // Types are gathered first and reported after the loop, because a handler may call
  // LoadConsentView or ShowConsentView and change consent_, which would invalidate the iterator.
  std::vector<std::string> loaded;
  std::vector<std::string> unknown;
  for (auto it = consent_.begin(); it != consent_.end();) {
    if (it->loaded || now < it->due) {
      ++it;
    } else if (KnownConsentView(it->type)) {
      it->loaded = true;
      loaded.push_back(it->type);
      ++it;
    } else {
      unknown.push_back(it->type);
      it = consent_.erase(it);
    }
  }
  for (const std::string& type : loaded) onConsentViewLoaded.Invoke(type);
  for (const std::string& type : unknown) {
    onConsentViewFailedToLoad.Invoke(
        type, {AdError::kUnknownConsentView, "unknown consent view type \"" + type + "\""});
  }
}

void MediationAgent::LateStep() {
  Settle();
  // Reported even while paused, since the advert has already gone. It counts as unwatched, so no
  // reward is sent.
  if (closedFromOutside_) {
    closedFromOutside_ = false;
    ReportClosed(false);
  }
  // Real time runs on during a pause, so loads that fell due meanwhile finish at the first step
  // after it.
  if (paused_) return;
  const double now = Now();
  if (initCompletedPending_) {
    initCompletedPending_ = false;
    onInitializationCompleted.Invoke();
  }
  // Runs before the overlay update, so an advert shown from a load handler is updated in this same
  // step.
  FinishLoads(now);
  UpdateOverlay(now);
}

}  // namespace sdk
