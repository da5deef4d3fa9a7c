/*
 * Covers the life of the facade that the rest of the game reaches through
 * ZelBusinessManager::Instance: how it collects the ads and analytics objects of its child
 * managers, survives scene loads, turns away a second facade and gives up its place when
 * destroyed. The static helpers go through that instance and must also work when it has no
 * adapters. Destruction is checked after one more frame, not straight after the call.
 */
#include <gtest/gtest.h>

#include "BusinessScene.h"
#include "engine/core/Log.h"
#include "game/business/TallisAnalytics.h"
#include "game/business/ZelBusinessManager.h"
#include "game/business/ZelMediationAdProvider.h"

namespace {

using businesstest::AdResults;
using businesstest::BusinessScene;
using game::ZelBusinessManager;

class ZelBusinessManagerTest : public BusinessScene {
 protected:
  ZelBusinessManagerTest() { RegisterSettings(); }
};

TEST_F(ZelBusinessManagerTest, ItTakesWhatItsChildManagersBuiltAndOutlivesSceneLoads) {
  ZelBusinessManager* facade = AddFacade();
  EXPECT_EQ(ZelBusinessManager::Instance(), facade);
  EXPECT_NE(dynamic_cast<game::TallisAnalytics*>(facade->analytics), nullptr);
  EXPECT_NE(dynamic_cast<game::ZelMediationAdProvider*>(facade->ads), nullptr);
  auto* adsManager = facade->gameObject()->GetComponentInChildren<game::ZelAdsManager>();
  // The same pointer on both sides: the facade exposes the object its ads manager holds, not a
  // second provider.
  EXPECT_EQ(facade->ads, adsManager->adsMediator());

  engine().scene().LoadEmpty();
  EXPECT_EQ(ZelBusinessManager::Instance(), facade);
  EXPECT_NE(engine().scene().FindByName("ZelBusinessManager"), nullptr);
}

TEST_F(ZelBusinessManagerTest, ASecondFacadeIsDestroyedWithAWarningAndChangesNothing) {
  ZelBusinessManager* first = AddFacade();
  game::ZelAds* ads = first->ads;
  game::ZelAnalytics* analytics = first->analytics;
  // Capturing starts after the first facade is up, so the count of 1 belongs to the second alone.
  engine::LogCapture log;

  // A different provider is chosen so that a takeover would show: the first facade's analytics
  // pointer would no longer match.
  ZelBusinessManager* second = AddFacade(game::Analyticsprovider::Corvel);
  EXPECT_EQ(log.Count("ZelBusinessManager already initialized! This object will be destroyed"), 1);
  // These fields are read before the next frame, after which the object is gone and the pointer
  // must not be used.
  EXPECT_EQ(second->ads, nullptr);
  EXPECT_EQ(second->analytics, nullptr);
  EXPECT_FALSE(log.Contains("already started")) << "the SDK was not started a second time";
  Frames(1);
  EXPECT_EQ(engine().scene().roots().size(), 1u) << "the second facade's object is gone";
  EXPECT_EQ(ZelBusinessManager::Instance(), first);
  EXPECT_EQ(first->ads, ads);
  EXPECT_EQ(first->analytics, analytics);
}

TEST_F(ZelBusinessManagerTest, WithoutChildManagersThereIsNothingAndTheGameGoesOnAtOnce) {
  engine::LogCapture log;
  std::unique_ptr<engine::GameObject> bare = engine::GameObject::MakeDetached("Bare");
  // The facade sits on an object without children, so it finds neither manager. It logs that and
  // starts all the same.
  auto* facade = bare->AddComponent<ZelBusinessManager>();
  engine().scene().Adopt(std::move(bare));
  EXPECT_EQ(facade->analytics, nullptr);
  EXPECT_EQ(facade->ads, nullptr);
  EXPECT_TRUE(log.Contains("no ZelAnalyticsManager"));
  EXPECT_TRUE(log.Contains("no ZelAdsManager"));

  AdResults results;
  ZelBusinessManager::ShowAdOrSkip(game::ZelAdUnitType::INTERSTITIAL, results.Callback());
  // The callback has to come without any frame in between, because a caller that waits for it
  // before going on would otherwise be stuck.
  EXPECT_EQ(results.Take(), std::vector<std::string>{"false"});

  ZelBusinessManager::ReportGameStart(4);
  ZelBusinessManager::ReportGameEnd(true, 4, "0");
  EXPECT_TRUE(log.Contains("no analytics adapter; level start not reported"));
  EXPECT_TRUE(log.Contains("no analytics adapter; level end not reported"));
}

TEST_F(ZelBusinessManagerTest, AdRequestsGoThroughTheRegisteredFacade) {
  AddFacade();
  // 61 s is past the 60 s that a first launch keeps free of interstitials.
  RealTimeTo(61);
  Seconds(businesstest::TestAdSettings().loadDelaySeconds);
  AdResults results;
  ZelBusinessManager::ShowAdOrSkip(game::ZelAdUnitType::INTERSTITIAL, results.Callback());
  EXPECT_TRUE(agent().isShowingAd());
  Seconds(businesstest::TestAdSettings().interstitialDurationSeconds);
  EXPECT_EQ(results.Take(), std::vector<std::string>{"true"});
}

TEST_F(ZelBusinessManagerTest, ADestroyedFacadeIsNoLongerTheInstance) {
  ZelBusinessManager* facade = AddFacade();
  // The instance pointer must be cleared with the object, or later static calls would reach a dead
  // facade.
  engine().scene().Destroy(facade->gameObject());
  Frames(1);
  EXPECT_EQ(ZelBusinessManager::Instance(), nullptr);
}

}  // namespace
