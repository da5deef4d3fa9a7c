/*
 * Drives the provider through the facade's ads object and compares two views of each request: the
 * callbacks the caller gets and the state of the mediation agent. A request that can't be met
 * calls back false at once, while one that shows an advert answers later, as frames move the clock
 * on. AdResults::Take empties the list, so each check sees only the callbacks since the one
 * before. The last test builds its own engine, because the shared fixture always launches with ads
 * enabled.
 */
#include <gtest/gtest.h>

#include <memory>

#include "BusinessScene.h"
#include "engine/app/Engine.h"
#include "engine/core/Log.h"
#include "game/business/ZelMediationAdProvider.h"
#include "support/GameEngine.h"

namespace {

using businesstest::AdResults;
using businesstest::BusinessScene;
using game::ZelAdUnitType;
using State = sdk::MediationAgent::UnitState;
using Results = std::vector<std::string>;

// The facade is up and the first launch's ad-free time is over.
class ZelMediationAdProviderTest : public BusinessScene {
 protected:
  ZelMediationAdProviderTest() {
    RegisterSettings();
    AddFacade();
    // One jump of the real clock with a single frame also completes the loads asked for at start:
    // tests find the interstitial and the rewarded video ready straight away.
    RealTimeTo(61);
  }
  AdResults results;
};

TEST_F(ZelMediationAdProviderTest, AfterAClosedInterstitialTheNextRequestAsksForALoad) {
  ASSERT_TRUE(ads().IsAdReady(ZelAdUnitType::INTERSTITIAL));
  ads().ShowAd(ZelAdUnitType::INTERSTITIAL, results.Callback());
  Seconds(businesstest::TestAdSettings().interstitialDurationSeconds);
  ASSERT_EQ(results.Take(), Results{"true"});

  // The first advert is used up, so this request finds none. It still has an effect: it starts the
  // load that the third request shows.
  ads().ShowAd(ZelAdUnitType::INTERSTITIAL, results.Callback());
  EXPECT_EQ(results.Take(), Results{"false"}) << "at once";
  EXPECT_EQ(agent().interstitialState(), State::Loading);
  EXPECT_FALSE(agent().isShowingAd());

  Seconds(businesstest::TestAdSettings().loadDelaySeconds);
  ads().ShowAd(ZelAdUnitType::INTERSTITIAL, results.Callback());
  EXPECT_TRUE(agent().isShowingAd()) << "the load it asked for has arrived";
}

TEST_F(ZelMediationAdProviderTest,
       ARequestWhileAnAdvertIsUpCallsBackFalseAndTheFirstStillCompletes) {
  ads().ShowAd(ZelAdUnitType::INTERSTITIAL, results.Callback());
  // A separate recorder tells the two callers apart. Closing the advert must answer the first one
  // only, so the second stays empty at the end.
  AdResults second;
  ads().ShowAd(ZelAdUnitType::INTERSTITIAL, second.Callback());
  EXPECT_EQ(second.Take(), Results{"false"});
  Seconds(businesstest::TestAdSettings().interstitialDurationSeconds);
  EXPECT_EQ(results.Take(), Results{"true"});
  EXPECT_EQ(second.Take(), Results{});
}

TEST_F(ZelMediationAdProviderTest, ABannerRequestAsksForABannerAndCallsBackFalse) {
  // The false comes before the banner has even loaded, so it says nothing about success. The
  // banner appears by itself once the load delay has passed.
  ads().ShowAd(ZelAdUnitType::BANNER, results.Callback());
  EXPECT_EQ(results.Take(), Results{"false"});
  EXPECT_EQ(agent().bannerState(), State::Loading);
  Seconds(businesstest::TestAdSettings().loadDelaySeconds);
  EXPECT_TRUE(agent().isBannerVisible());
  EXPECT_FALSE(ads().IsAdReady(ZelAdUnitType::BANNER)) << "banners never count as ready";

  // The argument decides how far the removal goes: false hides the banner and keeps it loaded,
  // true drops it and returns the unit to Idle.
  ads().RemoveBannerAd(false);
  EXPECT_FALSE(agent().isBannerVisible());
  EXPECT_EQ(agent().bannerState(), State::Ready) << "hidden, not gone";
  ads().RemoveBannerAd(true);
  EXPECT_EQ(agent().bannerState(), State::Idle);
}

TEST_F(ZelMediationAdProviderTest, ARewardedVideoCallsBackTrueOnItsRewardThenFalseOnClosing) {
  ASSERT_TRUE(ads().IsAdReady(ZelAdUnitType::REWARDED_VIDEO));
  ads().ShowAd(ZelAdUnitType::REWARDED_VIDEO, results.Callback());
  EXPECT_EQ(results.Take(), Results{});
  Seconds(businesstest::TestAdSettings().interstitialDurationSeconds);
  // One request gives two callbacks here, so a caller must act on the reward at the first true and
  // not let the later false undo it.
  EXPECT_EQ(results.Take(), (Results{"true", "false"}));
}

TEST_F(ZelMediationAdProviderTest, AnOfferWallIsNeverReadyAndLoadsNothing) {
  ads().LoadAd(ZelAdUnitType::OFFER_WALL);
  ads().ShowAd(ZelAdUnitType::OFFER_WALL, results.Callback());
  EXPECT_EQ(results.Take(), Results{"false"});
  EXPECT_FALSE(ads().IsAdReady(ZelAdUnitType::OFFER_WALL));
  EXPECT_EQ(agent().bannerState(), State::Idle);
  EXPECT_FALSE(agent().isShowingAd());
}

TEST_F(ZelMediationAdProviderTest, TheConsentViewIsShownWhenLoadedAndItsFailuresLogged) {
  engine::LogCapture log;
  agent().LoadConsentView("pre");
  // An unknown type fails on its own and doesn't stop the "pre" view from loading.
  agent().LoadConsentView("sideways");
  Seconds(businesstest::TestAdSettings().loadDelaySeconds);
  EXPECT_TRUE(log.Contains("loaded the cpop for displaypre"));
  EXPECT_TRUE(log.Contains("couldnt load the cpop unknown consent view type \"sideways\""));
  // This has to be checked before the "post" request below, which puts that very message in the
  // same capture.
  EXPECT_FALSE(log.Contains("couldnt show the cpop")) << "the loaded view was shown";

  agent().ShowConsentView("post");
  EXPECT_TRUE(log.Contains("couldnt show the cpop consent view \"post\" is not loaded"));
}

TEST_F(ZelMediationAdProviderTest, ThePauseNoticeAndTheIntegrationCheckReachTheSdk) {
  ads().OnApplicationPause(true);
  EXPECT_TRUE(agent().isPaused());
  ads().OnApplicationPause(false);
  EXPECT_FALSE(agent().isPaused());

  engine::LogCapture log;
  ads().VertifyIntegration();
  EXPECT_TRUE(log.Contains("Mediation integration: VERIFIED"));
}

// A handler left behind would be called on a dead provider, so the test counts the listeners of
// each event before, during and after a second provider's life.
TEST_F(ZelMediationAdProviderTest, AProviderLetsGoOfEveryEventWhenDestroyed) {
  auto sizes = [] {
    sdk::MediationAgent& a = agent();
    return std::vector<std::size_t>{
        a.onInitializationCompleted.size(), a.onConsentViewLoaded.size(),
        a.onConsentViewFailedToLoad.size(), a.onConsentViewFailedToShow.size(),
        a.onConsentViewAccepted.size(),     a.onConsentViewDismissed.size(),
        a.onConsentViewShown.size(),        a.onInterstitialClosed.size(),
        a.onInterstitialShowFailed.size(),  a.onRewardedVideoRewarded.size(),
        a.onRewardedVideoClosed.size()};
  };
  const std::vector<std::size_t> withFacade = sizes();
  // The facade's provider accounts for one listener on each event.
  ASSERT_EQ(withFacade, std::vector<std::size_t>(withFacade.size(), 1));
  {
    // Initialize is not called, so the rise from 1 to 2 shows that the constructor subscribes. The
    // end of the block runs the destructor, which has to bring each count back to 1.
    game::ZelMediationAdProvider another;
    EXPECT_EQ(sizes(), std::vector<std::size_t>(withFacade.size(), 2));
  }
  EXPECT_EQ(sizes(), withFacade);
}

TEST(ZelMediationAdProviderNoAdsTest, WithAdsDisabledEveryRequestCallsBackFalseAtOnce) {
  // The switches are static and set before the engine exists, in the same order as in the
  // fixture's Launch.
  sdk::MediationAgent::SetHeadless(true);
  sdk::MediationAgent::SetAdsDisabled(true);
  {
    engine::EngineOptions options;
    // The engine's clock refers to this variable, so it is declared first and outlives the engine.
    // The provider comes after the engine and is destroyed before it.
    double now = 0;
    options.realClock = [&now] { return now; };
    testing_support::GameEngine engine(std::move(options));
    game::ZelMediationAdProvider provider(businesstest::TestAdSettings());
    // With no ad-free time, a false for the interstitial can't come from a request made too early.
    provider.adFreeDuration = 0;
    provider.Initialize();
    // 40 frames of 1/16 s move both clocks on by 2.5 s before the first request.
    for (int i = 0; i < 40; ++i) {
      now += businesstest::kFrame;
      engine.Frame(businesstest::kFrame);
    }
    const ZelAdUnitType kinds[] = {ZelAdUnitType::INTERSTITIAL, ZelAdUnitType::REWARDED_VIDEO,
                                   ZelAdUnitType::BANNER, ZelAdUnitType::OFFER_WALL};
    for (ZelAdUnitType kind : kinds) {
      SCOPED_TRACE(static_cast<int>(kind));
      AdResults results;
      EXPECT_FALSE(provider.IsAdReady(kind));
      provider.ShowAd(kind, results.Callback());
      EXPECT_EQ(results.Take(), Results{"false"});
      EXPECT_FALSE(engine::Engine::Get<sdk::MediationAgent>().isShowingAd());
    }
  }
  // These are restored after the block, once provider and engine are gone, so that later tests in
  // the process start with the switches off.
  sdk::MediationAgent::SetAdsDisabled(false);
  sdk::MediationAgent::SetHeadless(false);
}

}  // namespace
