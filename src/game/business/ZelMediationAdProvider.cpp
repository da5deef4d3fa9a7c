/*
 * Translates the game's advert requests into calls on the mediation agent and the agent's events
 * back into callbacks. ShowAd either stores the callback and starts an advert, or answers false at
 * once; for a stored one, the interstitial and rewarded-video handlers later pass the outcome to
 * Complete. The agent belongs to the engine and holds handlers bound to this object, so the
 * constructor subscribes and the destructor unsubscribes while that agent still exists. The key
 * and the ad-free time are inherited public fields, and the key must be set before Initialize.
 */
#include "game/business/ZelMediationAdProvider.h"

#include <utility>

#include "engine/app/Engine.h"
#include "engine/core/Log.h"
#include "engine/time/Time.h"
#include "game/core/Trace.h"
#include "sdk/mediation/MediationAgent.h"

namespace game {

namespace {

// Runs a stored completion from a copy: the callback may ask for the next advert, which
// replaces the stored one while it is still running.
void Complete(const ZelAds::AdCallback& stored, bool success) {
  if (!stored) return;  // quiet: nobody asked to hear the end

  const ZelAds::AdCallback action = stored;
  action(success);
}

// Binds a member function to its owner and adds or removes it. Removal builds the handler again
// from the same method and owner instead of keeping the one that was added, so both must be the
// same in the two calls.
template <auto Method, typename Event, typename Owner>
void Wire(Event& event, Owner* owner, bool add) {
  auto handler = Event::Handler::template Bind<Method>(owner);
  if (add) {
    event.Add(handler);
  } else {
    event.Remove(handler);
  }
}

// The unit as the trace spells it.
const char* UnitName(ZelAdUnitType unitType) {
  switch (unitType) {
    case ZelAdUnitType::BANNER:
      return "BANNER";
    case ZelAdUnitType::INTERSTITIAL:
      return "INTERSTITIAL";
    case ZelAdUnitType::REWARDED_VIDEO:
      return "REWARDED_VIDEO";
    case ZelAdUnitType::OFFER_WALL:
      return "OFFER_WALL";
  }
  // Reached for a number outside the enumeration, for instance one cast from an integer.
  return "UNKNOWN";
}

// One trace line per show request; `shown` is whether an advert went on screen for it.
void TraceRequest(ZelAdUnitType unitType, bool shown) {
  if (Trace::enabled()) Trace::Emit("ad", {{"unit", UnitName(unitType)}, {"shown", shown}});
}

}  // namespace

// Copies four values out of `settings`, so the caller's object need not outlive the constructor.
ZelMediationAdProvider::ZelMediationAdProvider(const ZelAdSettings& settings)
    : agent_(&engine::Engine::Get<sdk::MediationAgent>()),
      tuning_{.loadDelaySeconds = settings.loadDelaySeconds,
              .fillRate = settings.fillRate,
              .interstitialSeconds = settings.interstitialDurationSeconds,
              .closeButtonDelaySeconds = settings.closeButtonDelaySeconds} {
  Subscribe(*agent_, true);
}

// Until the lookup returns the same address, agent_ is only compared and not dereferenced, since
// it may point at an agent already gone.
ZelMediationAdProvider::~ZelMediationAdProvider() {
  // The agent goes away with its engine; a provider outliving it has nothing to undo.
  if (engine::Engine::Find<sdk::MediationAgent>() == agent_) Subscribe(*agent_, false);
}

// One list serves both directions, so a handler added here is also removed. The agent's events
// keep `this`, which is why the class forbids copying.
void ZelMediationAdProvider::Subscribe(sdk::MediationAgent& agent, bool add) {
  using P = ZelMediationAdProvider;
  Wire<&P::OnInitializationCompleted>(agent.onInitializationCompleted, this, add);
  Wire<&P::OnConsentViewLoaded>(agent.onConsentViewLoaded, this, add);
  Wire<&P::OnConsentViewFailedToLoad>(agent.onConsentViewFailedToLoad, this, add);
  Wire<&P::OnConsentViewFailedToShow>(agent.onConsentViewFailedToShow, this, add);
  Wire<&P::OnConsentViewAccepted>(agent.onConsentViewAccepted, this, add);
  Wire<&P::OnConsentViewDismissed>(agent.onConsentViewDismissed, this, add);
  Wire<&P::OnConsentViewShown>(agent.onConsentViewShown, this, add);
  Wire<&P::OnInterstitialClosed>(agent.onInterstitialClosed, this, add);
  Wire<&P::OnInterstitialShowFailed>(agent.onInterstitialShowFailed, this, add);
  Wire<&P::OnRewardedVideoRewarded>(agent.onRewardedVideoRewarded, this, add);
  Wire<&P::OnRewardedVideoClosed>(agent.onRewardedVideoClosed, this, add);
}

void ZelMediationAdProvider::Initialize() {
  agent_->Configure(tuning_);
  agent_->Init(appkey);
  LoadAd(ZelAdUnitType::INTERSTITIAL);
  LoadAd(ZelAdUnitType::REWARDED_VIDEO);
}

void ZelMediationAdProvider::OnApplicationPause(bool isPaused) { agent_->SetPauseState(isPaused); }

void ZelMediationAdProvider::VertifyIntegration() { agent_->ValidateIntegration(); }

void ZelMediationAdProvider::LoadAd(ZelAdUnitType unitType) {
  // Banners never count as ready, so each call for one reaches LoadBanner.
  if (IsAdReady(unitType)) return;
  switch (unitType) {
    case ZelAdUnitType::INTERSTITIAL:
      agent_->LoadInterstitial();
      break;
    case ZelAdUnitType::BANNER:
      agent_->LoadBanner(sdk::BannerSize::Banner, sdk::BannerPosition::Bottom);
      break;
    // No request goes out for these; ShowAd relies on the agent itself to report a rewarded video
    // as available.
    case ZelAdUnitType::REWARDED_VIDEO:
    case ZelAdUnitType::OFFER_WALL:
      break;
  }
}

bool ZelMediationAdProvider::IsAdReady(ZelAdUnitType unitType) {
  switch (unitType) {
    case ZelAdUnitType::REWARDED_VIDEO:
      return agent_->IsRewardedVideoAvailable();
    case ZelAdUnitType::INTERSTITIAL:
      return agent_->IsInterstitialReady();
    case ZelAdUnitType::BANNER:
    case ZelAdUnitType::OFFER_WALL:
      break;
  }
  return false;
}

// Only the two kinds that can be ready get as far as an agent show call. A banner request, for
// example, finds IsAdReady false, has LoadAd ask for the banner, then gets false from its callback
// and is traced as not shown.
void ZelMediationAdProvider::ShowAd(ZelAdUnitType unitType, AdCallback callback) {
  if (IsAdReady(unitType)) {
    if (unitType == ZelAdUnitType::REWARDED_VIDEO) {
      // Stored before the show: an advert that fails to show at once reports to this request.
      rewardedCompletionAction = std::move(callback);
      agent_->ShowRewardedVideo();
      // The state is read after the show call, so the trace records what happened and not what was
      // asked: a show that failed at once is written as not shown.
      TraceRequest(unitType, agent_->rewardedState() == sdk::MediationAgent::UnitState::Showing);
      return;
    }
    // The limit is inclusive: with adFreeDuration at 30, a ready interstitial is held back at 29.9
    // s and shown at 30.0 s. One held back stays loaded and falls through to the false answer
    // without a new load. Rewarded videos ignore this time.
    if (unitType == ZelAdUnitType::INTERSTITIAL &&
        engine::Time::realtimeSinceStartup() >= adFreeDuration) {
      // Replaces the previous request's callback before the agent can report a failure from inside
      // the show call.
      interstitialCompletionAction = std::move(callback);
      agent_->ShowInterstitial();
      TraceRequest(unitType,
                   agent_->interstitialState() == sdk::MediationAgent::UnitState::Showing);
      return;
    }
  } else {
    // Helps a later request only; this one is still answered false below.
    LoadAd(unitType);
  }
  // Nothing to show (or still inside the ad-free time): the caller goes on at once.
  TraceRequest(unitType, false);
  if (callback) callback(false);
}

void ZelMediationAdProvider::RemoveBannerAd(bool shouldDestroy) {
  if (shouldDestroy) {
    agent_->DestroyBanner();
  } else {
    agent_->HideBanner();
  }
}

// ---- SDK events ----

void ZelMediationAdProvider::OnInitializationCompleted() { ShowConsentPopupUp(); }

void ZelMediationAdProvider::OnConsentViewLoaded(const std::string& consentViewType) {
  engine::Log::Info("loaded the cpop for display" + consentViewType);
  // Loading and showing are separate steps, so the view is shown only once the agent reports it
  // loaded.
  agent_->ShowConsentView("pre");
}

void ZelMediationAdProvider::OnConsentViewFailedToLoad(const std::string& /*consentViewType*/,
                                                       const sdk::AdError& error) {
  // A consent failure is only logged; adverts already requested in Initialize are not held up by
  // it.
  engine::Log::Info("couldnt load the cpop " + error.description);
}

void ZelMediationAdProvider::OnConsentViewFailedToShow(const std::string& /*consentViewType*/,
                                                       const sdk::AdError& error) {
  engine::Log::Info("couldnt show the cpop " + error.description);
}

// No advert request in this class waits for the consent view's outcome, so these three have
// nothing to do.
void ZelMediationAdProvider::OnConsentViewAccepted(const std::string& /*consentViewType*/) {}
void ZelMediationAdProvider::OnConsentViewDismissed(const std::string& /*consentViewType*/) {}
void ZelMediationAdProvider::OnConsentViewShown(const std::string& /*consentViewType*/) {}

void ZelMediationAdProvider::OnInterstitialClosed() {
  // No new interstitial is requested here; the next ShowAd that finds none ready does that.
  Complete(interstitialCompletionAction, true);
}

void ZelMediationAdProvider::OnInterstitialShowFailed(const sdk::AdError& error) {
  engine::Log::Info("interstitial failed to show: " + error.description + " (code " +
                    std::to_string(error.code) + ")");
  // Releases the waiting caller with the same answer it would get if no advert had been ready.
  Complete(interstitialCompletionAction, false);
}

void ZelMediationAdProvider::OnRewardedVideoRewarded(const sdk::RewardPlacement& /*placement*/) {
  Complete(rewardedCompletionAction, true);
}

void ZelMediationAdProvider::OnRewardedVideoClosed() { Complete(rewardedCompletionAction, false); }

}  // namespace game
