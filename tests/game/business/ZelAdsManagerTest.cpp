/*
 * Brings the facade to life under different settings, mediators and launch counts, then checks the
 * ads object it exposes and the mediation agent behind it. Settings have to be registered, and the
 * log captured, before AddFacade, because the managers read the one and write to the other while
 * they start. Launch restarts the engine over the same preferences, which is how a test gets a
 * second launch.
 */
#include <gtest/gtest.h>

#include "BusinessScene.h"
#include "engine/core/Log.h"
#include "engine/prefs/Prefs.h"
#include "game/business/ZelAdsManager.h"
#include "game/business/ZelMediationAdProvider.h"

namespace {

using businesstest::AdResults;
using businesstest::BusinessScene;
using game::ZelAdUnitType;

class ZelAdsManagerTest : public BusinessScene {};

TEST_F(ZelAdsManagerTest, TheFirstLaunchKeepsInterstitialsAwayForItsSettingAndLaterOnesFor30s) {
  struct LaunchCase {
    float adFreeSeconds;
    double tooEarly;  // seconds after the start: called back false at once
    double inTime;    // an interstitial shows
  };
  // 45 s lies between the two limits, so a refusal there proves that the first launch waits 60 s
  // and not 30. The third launch repeats the second to show that the limit stays at 30 s.
  const LaunchCase launches[] = {{60, 45, 60}, {30, 29, 30}, {30, 29, 30}};
  for (std::size_t i = 0; i < std::size(launches); ++i) {
    const LaunchCase& launch = launches[i];
    SCOPED_TRACE(testing::Message() << "launch " << i + 1);
    // The fixture's constructor has already made the first launch. A further one finds FIRSTLAUNCH
    // in the preferences that were kept.
    if (i > 0) Launch();
    ASSERT_EQ(engine::Prefs::HasKey("FIRSTLAUNCH"), i > 0);
    RegisterSettings();
    AddFacade();
    EXPECT_EQ(engine::Prefs::GetInt("FIRSTLAUNCH", 1), 0);
    EXPECT_FLOAT_EQ(ads().adFreeDuration, launch.adFreeSeconds);
    Seconds(businesstest::TestAdSettings().loadDelaySeconds);
    ASSERT_TRUE(ads().IsAdReady(ZelAdUnitType::INTERSTITIAL));

    AdResults results;
    RealTimeTo(launch.tooEarly);
    // The refusal must not use up the loaded interstitial, since the request at inTime relies on
    // it.
    ads().ShowAd(ZelAdUnitType::INTERSTITIAL, results.Callback());
    EXPECT_EQ(results.Take(), std::vector<std::string>{"false"});
    EXPECT_FALSE(agent().isShowingAd());
    EXPECT_TRUE(ads().IsAdReady(ZelAdUnitType::INTERSTITIAL)) << "still there for later";

    RealTimeTo(launch.inTime);
    ads().ShowAd(ZelAdUnitType::INTERSTITIAL, results.Callback());
    EXPECT_TRUE(agent().isShowingAd());
    EXPECT_EQ(results.Take(), std::vector<std::string>{}) << "the callback waits for the close";
    Seconds(businesstest::TestAdSettings().interstitialDurationSeconds);
    EXPECT_EQ(results.Take(), std::vector<std::string>{"true"});
  }
}

// RegisterSettings is left out, so the expected duration comes from a default-constructed
// ZelAdSettings. The agent is initialised even so.
TEST_F(ZelAdsManagerTest, WithoutTheSettingsAssetTheBuiltInSettingsServe) {
  engine::LogCapture log;
  AddFacade();
  EXPECT_TRUE(log.Contains("no \"ZelAdSettings\" asset"));
  ASSERT_NE(game::ZelBusinessManager::Instance()->ads, nullptr);
  EXPECT_EQ(ads().appkey, "");
  EXPECT_FLOAT_EQ(ads().adFreeDuration, game::ZelAdSettings{}.firstLaunchNoAdDurationInSeconds);
  EXPECT_TRUE(agent().isInitialised());
}

TEST_F(ZelAdsManagerTest, TheSettingsKeyAndTuningReachTheSdk) {
  game::ZelAdSettings settings = businesstest::TestAdSettings();
  settings.loadDelaySeconds = 3;
  settings.fillRate = 0.25f;
  RegisterSettings(settings);
  AddFacade();
  EXPECT_EQ(ads().appkey, "test-key");
  EXPECT_EQ(agent().appKey(), "test-key");
  EXPECT_FLOAT_EQ(agent().tuning().loadDelaySeconds, 3);
  EXPECT_FLOAT_EQ(agent().tuning().fillRate, 0.25f);
  EXPECT_FLOAT_EQ(agent().tuning().interstitialSeconds, settings.interstitialDurationSeconds);
  EXPECT_FLOAT_EQ(agent().tuning().closeButtonDelaySeconds, settings.closeButtonDelaySeconds);
  EXPECT_EQ(agent().interstitialState(), sdk::MediationAgent::UnitState::Loading)
      << "the first interstitial is asked for at start";
}

TEST_F(ZelAdsManagerTest, AnUnknownMediatorMakesNoAdsObject) {
  RegisterSettings();
  engine::LogCapture log;
  // This callback runs before the objects are adopted into the scene, so the manager already holds
  // type 7 when it starts.
  AddFacade(game::Analyticsprovider::Tallis, [](auto&, game::ZelAdsManager& ads) {
    ads.mediatorType = static_cast<game::ZelAdMediatorType>(7);
  });
  EXPECT_EQ(game::ZelBusinessManager::Instance()->ads, nullptr);
  EXPECT_TRUE(log.Contains("unknown mediator type 7"));
  EXPECT_FALSE(engine::Prefs::HasKey("FIRSTLAUNCH")) << "no ads object, no first launch used up";
}

}  // namespace
