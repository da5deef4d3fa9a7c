/*
 * Drives the mediation agent through loads, shows, closes and failures on a simulated clock and
 * compares the events it raises with an expected journal. The fixture sets the static switches,
 * configures the agent and attaches a recorder; each test then makes requests, runs a counted
 * number of frames and takes the journal, which empties it for the next step. Some events come
 * inside the call and others only with a frame, so where Frames and Take stand in a test is part
 * of what it checks. Because the switches outlive the engine, they are reset around every test.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "engine/app/Application.h"
#include "engine/app/Engine.h"
#include "engine/core/Log.h"
#include "engine/input/TouchInput.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "sdk/mediation/HouseAdOverlay.h"
#include "sdk/mediation/MediationAgent.h"
#include "support/GameEngine.h"

namespace {

using sdk::AdError;
using sdk::MediationAgent;
using sdk::MediationTuning;
using State = MediationAgent::UnitState;
using Journal = std::vector<std::string>;

// Sixteen frames a second: every time below lands exactly on a frame.
constexpr float kFrame = 1 / 16.0f;

// In frames of 1/16 second: a load takes 24, an advert that closes itself 32, and the close button
// comes after 16. A fill rate of 1 makes every load succeed unless a test changes it.
constexpr MediationTuning kTuning{.loadDelaySeconds = 1.5f,
                                  .fillRate = 1.0f,
                                  .interstitialSeconds = 2.0f,
                                  .closeButtonDelaySeconds = 1.0f};

// Writes every event of the agent into a journal: "InterstitialReady", "BannerLoadFailed 509".
struct EventRecorder {
  Journal journal;

  // Binds this object into the agent's events and never unbinds it, so the recorder has to live
  // longer than the agent.
  void Listen(MediationAgent& agent) {
    using R = EventRecorder;
    On<&R::Initialised>(agent.onInitializationCompleted);
    On<&R::InterstitialReady>(agent.onInterstitialReady);
    On<&R::InterstitialLoadFailed>(agent.onInterstitialLoadFailed);
    On<&R::InterstitialOpened>(agent.onInterstitialOpened);
    On<&R::InterstitialClosed>(agent.onInterstitialClosed);
    On<&R::InterstitialShowFailed>(agent.onInterstitialShowFailed);
    On<&R::RewardedAvailable>(agent.onRewardedVideoAvailabilityChanged);
    On<&R::RewardedOpened>(agent.onRewardedVideoOpened);
    On<&R::Rewarded>(agent.onRewardedVideoRewarded);
    On<&R::RewardedClosed>(agent.onRewardedVideoClosed);
    On<&R::RewardedShowFailed>(agent.onRewardedVideoShowFailed);
    On<&R::BannerLoaded>(agent.onBannerLoaded);
    On<&R::BannerLoadFailed>(agent.onBannerLoadFailed);
    On<&R::ConsentLoaded>(agent.onConsentViewLoaded);
    On<&R::ConsentLoadFailed>(agent.onConsentViewFailedToLoad);
    On<&R::ConsentShown>(agent.onConsentViewShown);
    On<&R::ConsentShowFailed>(agent.onConsentViewFailedToShow);
    On<&R::ConsentAccepted>(agent.onConsentViewAccepted);
    On<&R::ConsentDismissed>(agent.onConsentViewDismissed);
  }
  // The method is named by the caller and the event type is deduced, so one template serves events
  // with different arguments.
  template <auto Method, typename Event>
  void On(Event& event) {
    event.Add(Event::Handler::template Bind<Method>(this));
  }
  // Swapping hands over the entries and leaves the journal empty, so the next Take shows only what
  // happened since.
  Journal Take() {
    Journal taken;
    taken.swap(journal);
    return taken;
  }

  void Initialised() { journal.push_back("Initialised"); }
  void InterstitialReady() { journal.push_back("InterstitialReady"); }
  void InterstitialLoadFailed(const AdError& e) { Failed("InterstitialLoadFailed", e); }
  void InterstitialOpened() { journal.push_back("InterstitialOpened"); }
  void InterstitialClosed() { journal.push_back("InterstitialClosed"); }
  void InterstitialShowFailed(const AdError& e) { Failed("InterstitialShowFailed", e); }
  void RewardedAvailable(bool available) {
    journal.push_back(std::string("RewardedAvailable ") + (available ? "true" : "false"));
  }
  void RewardedOpened() { journal.push_back("RewardedOpened"); }
  void Rewarded(const sdk::RewardPlacement& p) { journal.push_back("Rewarded " + p.rewardName); }
  void RewardedClosed() { journal.push_back("RewardedClosed"); }
  void RewardedShowFailed(const AdError& e) { Failed("RewardedShowFailed", e); }
  void BannerLoaded() { journal.push_back("BannerLoaded"); }
  void BannerLoadFailed(const AdError& e) { Failed("BannerLoadFailed", e); }
  void ConsentLoaded(const std::string& t) { journal.push_back("ConsentLoaded " + t); }
  void ConsentLoadFailed(const std::string& t, const AdError& e) {
    Failed("ConsentLoadFailed " + t, e);
  }
  void ConsentShown(const std::string& t) { journal.push_back("ConsentShown " + t); }
  void ConsentShowFailed(const std::string& t, const AdError& e) {
    Failed("ConsentShowFailed " + t, e);
  }
  void ConsentAccepted(const std::string& t) { journal.push_back("ConsentAccepted " + t); }
  void ConsentDismissed(const std::string& t) { journal.push_back("ConsentDismissed " + t); }

  void Failed(const std::string& what, const AdError& e) {
    // The error code ends the entry, after the view type if there is one: "ConsentLoadFailed pre
    // 508".
    journal.push_back(what + " " + std::to_string(e.code));
  }
};

// The switches outlive engines: every test starts and ends with them off.
void ResetSwitches() {
  MediationAgent::SetHeadless(false);
  MediationAgent::SetAdsDisabled(false);
  MediationAgent::SetSeed(1);
}

class MediationAgentTest : public testing::Test {
 protected:
  MediationAgentTest() {
    // The engine member already exists when this body runs. Listening comes before any Init, so
    // even the first event is recorded.
    ResetSwitches();
    MediationAgent::SetHeadless(true);
    engine::Screen::SetSize(1080, 1920);
    agent().Configure(kTuning);
    events.Listen(agent());
  }
  ~MediationAgentTest() override { ResetSwitches(); }

  static MediationAgent& agent() { return engine::Engine::Get<MediationAgent>(); }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine.Frame(kFrame);
  }
  // Rounds to the nearest frame instead of cutting off, so a tiny float error cannot lose one: 1.5
  // / 0.0625 = 24.
  static int FramesFor(float seconds) { return static_cast<int>(std::lround(seconds / kFrame)); }
  // Started, with an interstitial loaded; the journal is empty.
  void ReadyInterstitial() {
    agent().Init("test-key");
    agent().LoadInterstitial();
    // Init asks for a rewarded video by itself, so after these 24 frames that one has arrived too.
    // The Take below drops its event along with the others.
    Frames(FramesFor(kTuning.loadDelaySeconds));
    ASSERT_TRUE(agent().IsInterstitialReady());
    events.Take();
  }
  engine::GameObject* Find(const char* name) const {
    // The cast lets this lookup stay const although it goes through the engine's scene().
    return const_cast<testing_support::GameEngine&>(engine).scene().FindByName(name);
  }

  EventRecorder events;  // outlives the engine, whose agent holds its handlers
  testing_support::GameEngine engine;
};

TEST_F(MediationAgentTest, InitialisationCompletesAtTheNextFrameAndOnlyOnce) {
  agent().Init("test-key");
  // The agent counts as initialised inside the call; only the event waits for a frame.
  EXPECT_TRUE(agent().isInitialised());
  EXPECT_EQ(events.Take(), Journal{});
  Frames(1);
  EXPECT_EQ(events.Take(), Journal{"Initialised"});

  engine::LogCapture log;
  agent().Init("other-key");
  Frames(1);
  // A second Init raises nothing, not even a repeat of the event, and the first key stays.
  EXPECT_EQ(events.Take(), Journal{});
  EXPECT_TRUE(log.Contains("already started"));
  EXPECT_EQ(agent().appKey(), "test-key");
}

TEST_F(MediationAgentTest, ALoadFinishesAfterItsDelayInRealTimeEvenWithTheGameStopped) {
  agent().Init("test-key");
  engine::Time::SetTimeScale(0);
  agent().LoadInterstitial();
  // One frame short of the delay: 23 frames are 1.4375 seconds, and the 24th brings it to exactly
  // 1.5.
  Frames(FramesFor(kTuning.loadDelaySeconds) - 1);
  EXPECT_EQ(agent().interstitialState(), State::Loading);
  EXPECT_FALSE(agent().IsInterstitialReady());
  events.Take();

  Frames(1);
  EXPECT_TRUE(agent().IsInterstitialReady());
  // The first rewarded video, asked for by Init at the same moment, arrives with it.
  EXPECT_EQ(events.Take(), (Journal{"InterstitialReady", "RewardedAvailable true"}));
}

TEST_F(MediationAgentTest, AFillRateOfZeroNeverFillsAndOneAlwaysDoes) {
  struct Case {
    float fillRate;
    State after;
    const char* event;
  };
  const Case cases[] = {{0.0f, State::Idle, "InterstitialLoadFailed 509"},
                        {1.0f, State::Ready, "InterstitialReady"}};
  // Init runs once for both cases, so the second one also shows that a new tuning is taken up by
  // an agent already running.
  agent().Init("test-key");
  Frames(1);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fillRate);
    MediationTuning tuning = kTuning;
    tuning.fillRate = c.fillRate;
    agent().Configure(tuning);
    events.Take();
    agent().LoadInterstitial();
    Frames(FramesFor(kTuning.loadDelaySeconds));
    EXPECT_EQ(agent().interstitialState(), c.after);
    Journal journal = events.Take();
    // Rewarded videos load on their own in the same frames, so their events are taken out before
    // the comparison.
    std::erase_if(journal, [](const std::string& e) { return e.starts_with("Rewarded"); });
    EXPECT_EQ(journal, Journal{c.event});
  }
}

TEST_F(MediationAgentTest, NothingFinishesWhilePaused) {
  agent().Init("test-key");
  agent().LoadInterstitial();
  agent().SetPauseState(true);
  // 48 frames, twice the load delay. The time still counts during the pause and only the finishing
  // is held back, which is why a single frame is enough after resuming. The event of Init is held
  // back as well.
  Frames(FramesFor(3));
  EXPECT_EQ(agent().interstitialState(), State::Loading);
  EXPECT_EQ(events.Take(), Journal{});
  agent().SetPauseState(false);
  Frames(1);
  EXPECT_TRUE(agent().IsInterstitialReady());
}

TEST_F(MediationAgentTest, RequestsBeforeInitFailAtOnce) {
  agent().LoadInterstitial();
  agent().LoadBanner(sdk::BannerSize::Banner, sdk::BannerPosition::Bottom);
  agent().LoadConsentView("pre");
  // No frame has run, so all three failures were raised inside the calls, in the order of the
  // requests.
  EXPECT_EQ(events.Take(), (Journal{"InterstitialLoadFailed 508", "BannerLoadFailed 508",
                                    "ConsentLoadFailed pre 508"}));
}

TEST_F(MediationAgentTest, HeadlessInterstitialIsAnOverlayAboveEverythingThatClosesItself) {
  ReadyInterstitial();
  agent().ShowInterstitial();
  EXPECT_EQ(events.Take(), Journal{"InterstitialOpened"});
  EXPECT_TRUE(agent().isShowingAd());
  engine::GameObject* overlay = Find("HouseAdOverlay");
  ASSERT_NE(overlay, nullptr);
  EXPECT_EQ(overlay->GetComponent<engine::Canvas>()->sortingOrder(),
            sdk::HouseAdOverlay::kSortingOrder);
  EXPECT_EQ(agent().closeButton(), nullptr) << "headless, nobody could click it";

  // The advert stays up for 31 frames and closes in the 32nd, the one that completes its 2
  // seconds.
  Frames(FramesFor(kTuning.interstitialSeconds) - 1);
  EXPECT_TRUE(agent().isShowingAd());
  EXPECT_EQ(events.Take(), Journal{});
  Frames(1);
  EXPECT_FALSE(agent().isShowingAd());
  EXPECT_EQ(events.Take(), Journal{"InterstitialClosed"});
  EXPECT_EQ(Find("HouseAdOverlay"), nullptr) << "destroyed at the end of the frame";
  EXPECT_EQ(agent().interstitialState(), State::Idle) << "a shown interstitial is used up";
}

TEST_F(MediationAgentTest, TheOverlayCatchesTapsMeantForTheMenusBelow) {
  // A full-screen button on a canvas of sorting order 0, as the game's menus are.
  engine::GameObject* menu = engine::GameObject::Create("Menu");
  menu->AddComponent<engine::Canvas>();
  engine::GameObject* face = engine::GameObject::Create("Face", &menu->transform());
  auto* rect = face->AddComponent<engine::RectTransform>();
  // Anchors at the two corners with no size difference stretch the button over the whole canvas,
  // so a tap on it always falls under the overlay.
  rect->SetAnchors({0, 0}, {1, 1});
  rect->SetSizeDelta({0, 0});
  face->AddComponent<engine::Image>();
  int clicks = 0;
  auto* button = face->AddComponent<engine::Button>();
  button->onClick().AddListener([&clicks] { ++clicks; });

  ReadyInterstitial();
  agent().ShowInterstitial();
  engine::TouchInput::ClickButton(*button);
  // The click needs a frame to be handled; without it the count would be zero whether or not the
  // overlay caught the tap.
  Frames(1);
  EXPECT_EQ(clicks, 0);

  Frames(FramesFor(kTuning.interstitialSeconds));
  ASSERT_FALSE(agent().isShowingAd());
  // The same tap has to work once the advert is gone. Otherwise the zero above could come from a
  // button that never worked.
  engine::TouchInput::ClickButton(*button);
  Frames(1);
  EXPECT_EQ(clicks, 1);
}

TEST_F(MediationAgentTest, WithAWindowTheAdvertWaitsForItsCloseButton) {
  // Undoes the fixture's headless switch before the advert is shown.
  MediationAgent::SetHeadless(false);
  ReadyInterstitial();
  agent().ShowInterstitial();
  events.Take();
  // After 15 frames there is no button yet; the 16th completes the delay of 1 second.
  Frames(FramesFor(kTuning.closeButtonDelaySeconds) - 1);
  EXPECT_EQ(agent().closeButton(), nullptr);
  Frames(1);
  engine::Button* close = agent().closeButton();
  ASSERT_NE(close, nullptr);

  // 6 seconds, three times what a headless advert would stay up.
  Frames(FramesFor(kTuning.interstitialSeconds * 3));
  EXPECT_TRUE(agent().isShowingAd()) << "with a window it never closes by itself";
  EXPECT_EQ(events.Take(), Journal{});

  engine::TouchInput::ClickButton(*close);
  Frames(1);
  EXPECT_FALSE(agent().isShowingAd());
  EXPECT_EQ(events.Take(), Journal{"InterstitialClosed"});
}

TEST_F(MediationAgentTest, ShowingWithoutAReadyInterstitialOrOverAnotherAdvertFailsAtOnce) {
  agent().Init("test-key");
  agent().ShowInterstitial();
  EXPECT_EQ(events.Take(), Journal{"InterstitialShowFailed 520"});

  // An interstitial is loaded as well, so that the second failure comes from the advert already on
  // screen and not from a missing one: 540 instead of 520.
  Frames(FramesFor(kTuning.loadDelaySeconds));  // the first rewarded video arrives
  agent().LoadInterstitial();
  Frames(FramesFor(kTuning.loadDelaySeconds));
  agent().ShowRewardedVideo();
  events.Take();
  agent().ShowInterstitial();
  EXPECT_EQ(events.Take(), Journal{"InterstitialShowFailed 540"});
}

TEST_F(MediationAgentTest, RewardedVideosLoadByThemselvesAndRewardBeforeClosing) {
  agent().Init("test-key");
  Frames(FramesFor(kTuning.loadDelaySeconds));
  EXPECT_TRUE(agent().IsRewardedVideoAvailable());
  EXPECT_EQ(events.Take(), (Journal{"Initialised", "RewardedAvailable true"}));

  agent().ShowRewardedVideo();
  // The video stops being available before it opens, so a listener that checks during the opening
  // already sees it as used.
  EXPECT_EQ(events.Take(), (Journal{"RewardedAvailable false", "RewardedOpened"}));
  Frames(FramesFor(kTuning.interstitialSeconds));
  // The reward comes before the closing, so a game that resumes on the closing event has already
  // been told of it.
  EXPECT_EQ(events.Take(), (Journal{"Rewarded Coins", "RewardedClosed"}));
  EXPECT_EQ(agent().rewardedState(), State::Loading) << "the next one is on its way";
  Frames(FramesFor(kTuning.loadDelaySeconds));
  EXPECT_TRUE(agent().IsRewardedVideoAvailable());
}

TEST_F(MediationAgentTest, ABannerShowsWhenItArrivesAndCanBeHiddenShownAndDestroyed) {
  agent().Init("test-key");
  Frames(1);
  events.Take();
  agent().LoadBanner(sdk::BannerSize::Banner, sdk::BannerPosition::Bottom);
  EXPECT_EQ(agent().bannerState(), State::Loading);
  Frames(FramesFor(kTuning.loadDelaySeconds));
  // The rewarded video arrives during these frames too, so the test looks for one entry and does
  // not compare the whole journal.
  Journal journal = events.Take();
  EXPECT_NE(std::find(journal.begin(), journal.end(), "BannerLoaded"), journal.end());
  engine::GameObject* banner = Find("HouseAdBanner");
  ASSERT_NE(banner, nullptr);
  EXPECT_TRUE(banner->activeSelf());
  EXPECT_TRUE(agent().isBannerVisible());

  agent().HideBanner();
  // Hiding only switches the object off. It is the same object that DisplayBanner turns on again,
  // with no new load.
  EXPECT_FALSE(banner->activeSelf());
  EXPECT_FALSE(agent().isBannerVisible());
  agent().DisplayBanner();
  EXPECT_TRUE(banner->activeSelf());

  agent().DestroyBanner();
  // The object is removed with the frame, not inside DestroyBanner.
  Frames(1);
  EXPECT_EQ(Find("HouseAdBanner"), nullptr);
  EXPECT_EQ(agent().bannerState(), State::Idle);
}

// Someone else takes the adverts down (a scene teardown): the agent notices by their guards.
// The advert on screen counts as closed unwatched, reported at the next late step; the banner
// counts as never loaded, so another one can be asked for.
TEST_F(MediationAgentTest, AdvertsDestroyedBySomeoneElseAreClosedAndForgotten) {
  ReadyInterstitial();
  agent().LoadBanner(sdk::BannerSize::Banner, sdk::BannerPosition::Bottom);
  Frames(FramesFor(kTuning.loadDelaySeconds));
  agent().ShowInterstitial();
  events.Take();
  // Both adverts must be there before they are destroyed, or the checks after it would hold for
  // the wrong reason.
  ASSERT_EQ(agent().bannerState(), State::Ready);

  engine.scene().Destroy(Find("HouseAdOverlay"));
  engine.scene().Destroy(Find("HouseAdBanner"));
  EXPECT_TRUE(agent().isShowingAd()) << "still there until the end of the frame";
  Frames(1);
  EXPECT_EQ(events.Take(), Journal{}) << "the sweep of that frame came after its late step";
  // The queries already answer from the destroyed objects, one frame before the closing event is
  // raised.
  EXPECT_FALSE(agent().isShowingAd());
  EXPECT_EQ(agent().closeButton(), nullptr);
  EXPECT_FALSE(agent().isBannerVisible());
  EXPECT_EQ(agent().bannerState(), State::Idle);

  Frames(1);
  EXPECT_EQ(events.Take(), Journal{"InterstitialClosed"});
  EXPECT_EQ(agent().interstitialState(), State::Idle);
  agent().LoadBanner(sdk::BannerSize::Banner, sdk::BannerPosition::Top);
  // Loading is accepted only because the lost banner left its unit idle.
  EXPECT_EQ(agent().bannerState(), State::Loading);
}

TEST_F(MediationAgentTest, ConsentViewsOfKnownTypesLoadAndAreAccepted) {
  agent().Init("test-key");
  Frames(1);
  events.Take();

  agent().ShowConsentView("pre");
  EXPECT_EQ(events.Take(), Journal{"ConsentShowFailed pre 620"}) << "not loaded yet";

  agent().LoadConsentView("pre");
  // A type the agent does not know is refused with 610 when the load ends, not inside the call.
  agent().LoadConsentView("sideways");
  Frames(FramesFor(kTuning.loadDelaySeconds));
  Journal journal = events.Take();
  std::erase_if(journal, [](const std::string& e) { return e.starts_with("Rewarded"); });
  EXPECT_EQ(journal, (Journal{"ConsentLoaded pre", "ConsentLoadFailed sideways 610"}));

  agent().ShowConsentView("pre");
  // Shown and accepted both come inside the one call, as no frame runs in between.
  EXPECT_EQ(events.Take(), (Journal{"ConsentShown pre", "ConsentAccepted pre"}));
  agent().ShowConsentView("pre");
  EXPECT_EQ(events.Take(), Journal{"ConsentShowFailed pre 620"}) << "a view is shown once";
}

TEST_F(MediationAgentTest, WithAdsDisabledEveryRequestFailsInsideTheCall) {
  // An interstitial and a rewarded video are both loaded before the switch is thrown, so the
  // refusals below are not for want of an advert.
  ReadyInterstitial();
  MediationAgent::SetAdsDisabled(true);
  EXPECT_FALSE(agent().IsInterstitialReady()) << "not even the one already loaded";
  EXPECT_FALSE(agent().IsRewardedVideoAvailable());

  agent().ShowInterstitial();
  agent().ShowRewardedVideo();
  agent().LoadBanner(sdk::BannerSize::Banner, sdk::BannerPosition::Top);
  // 530 takes the place of the other codes while adverts are disabled.
  EXPECT_EQ(events.Take(), (Journal{"InterstitialShowFailed 530", "RewardedShowFailed 530",
                                    "BannerLoadFailed 530"}));
  EXPECT_FALSE(agent().isShowingAd());
}

TEST_F(MediationAgentTest, WithAdsDisabledFromTheStartNothingEverLoads) {
  MediationAgent::SetAdsDisabled(true);
  agent().Init("test-key");
  agent().LoadInterstitial();
  // The load fails inside the call, ahead of the event of Init, which still comes with the first
  // frame.
  EXPECT_EQ(events.Take(), Journal{"InterstitialLoadFailed 530"});
  Frames(FramesFor(kTuning.loadDelaySeconds * 2));
  EXPECT_EQ(events.Take(), Journal{"Initialised"}) << "no rewarded video is even asked for";
  EXPECT_FALSE(agent().IsRewardedVideoAvailable());
}

TEST_F(MediationAgentTest, TheIntegrationReportSaysWhetherTheAgentRunsWithAKey) {
  engine::LogCapture log;
  EXPECT_FALSE(agent().ValidateIntegration());
  EXPECT_TRUE(log.Contains("application key MISSING"));
  EXPECT_TRUE(log.Contains("NOT VERIFIED"));
  // Cleared so that the line with the key can only come from the second report.
  log.Clear();
  agent().Init("test-key");
  EXPECT_TRUE(agent().ValidateIntegration());
  EXPECT_TRUE(log.Contains("application key set (test-key)"));
}

TEST_F(MediationAgentTest, BadTuningIsLoggedAndClamped) {
  struct Case {
    float fillRate;
    State after;
  };
  // 3 is brought down to 1 and always fills; -1 is raised to 0 and never does. NaN compares false
  // with both bounds, so a plain range check would let it through; it has to count as 0.
  const Case cases[] = {{3.0f, State::Ready},
                        {-1.0f, State::Idle},
                        {std::numeric_limits<float>::quiet_NaN(), State::Idle}};
  agent().Init("test-key");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fillRate);
    engine::LogCapture log;
    MediationTuning tuning = kTuning;
    tuning.fillRate = c.fillRate;
    tuning.loadDelaySeconds = -4;
    agent().Configure(tuning);
    EXPECT_TRUE(log.Contains("fill rate"));
    EXPECT_TRUE(log.Contains("load delay"));
    agent().LoadInterstitial();
    Frames(1);  // a negative delay counts as none
    EXPECT_EQ(agent().interstitialState(), c.after);
    // Uses up the interstitial that filled. The next case expects Idle and would otherwise still
    // find this one Ready.
    if (agent().IsInterstitialReady()) {
      agent().ShowInterstitial();
      agent().CloseAd();
    }
  }
}

// The fill of `loads` interstitial loads in a row, each shown and closed when it filled.
std::vector<bool> FillOutcomes(std::uint32_t seed, int loads) {
  // The reset also sets the seed to 1, so it has to come before SetSeed.
  ResetSwitches();
  MediationAgent::SetSeed(seed);
  testing_support::GameEngine engine;
  MediationAgent& agent = engine::Engine::Get<MediationAgent>();
  // With no delay each load is settled in the next frame, so one pass of the loop is one load and
  // one outcome.
  agent.Configure({.loadDelaySeconds = 0, .fillRate = 0.5f, .interstitialSeconds = 1});
  agent.Init("test-key");
  std::vector<bool> outcomes;
  for (int i = 0; i < loads; ++i) {
    agent.LoadInterstitial();
    engine.Frame(kFrame);
    outcomes.push_back(agent.IsInterstitialReady());
    // A filled unit is shown and closed at once to free it for the next load; one that did not
    // fill needs nothing.
    if (agent.IsInterstitialReady()) {
      agent.ShowInterstitial();
      agent.CloseAd();
    }
  }
  ResetSwitches();
  return outcomes;
}

TEST(MediationAgentFillTest, FillsAreDrawnFromTheAgentsOwnSeededGenerator) {
  const std::vector<bool> first = FillOutcomes(7, 400);
  EXPECT_EQ(FillOutcomes(7, 400), first) << "the same seed, the same fills";
  EXPECT_NE(FillOutcomes(8, 400), first);
  // At a fill rate of one half, 400 loads should fill about 200 times with a standard deviation of
  // 10, so the bounds lie four deviations to each side. The seed is fixed, so the count is the
  // same on each run.
  const auto filled = std::count(first.begin(), first.end(), true);
  EXPECT_GT(filled, 160);
  EXPECT_LT(filled, 240);
}

}  // namespace
