/*
 * Tests how the game's services start and how they go away. Initialize logs its steps, sets the
 * frame rate and touch mode and fills the ServiceLocator, and it may run once per engine. The
 * later tests check the other end: destroying the registry removes its listeners, and destroying
 * the engine also clears the bus and the object pool. Because these are statics shared by the
 * whole process, each test makes its own engine first.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/app/Application.h"
#include "engine/app/Engine.h"
#include "engine/camera/ImpulseSource.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Resources.h"
#include "game/core/Dbg.h"
#include "game/core/FileService.h"
#include "game/core/GameDataService.h"
#include "game/core/GameServices.h"
#include "game/core/MiniBus.h"
#include "game/core/Mono.h"
#include "game/core/MonoService.h"
#include "game/core/ObjectPool.h"
#include "game/core/Persistence.h"
#include "game/core/ServiceLocator.h"
#include "support/GameEngine.h"
#include "support/LoggableScope.h"

namespace {

using game::ServiceLocator;

using testing_support::LoggableScope;

// Gives the start-up log known values, so that its second line can be compared word for word.
engine::EngineOptions Identity() {
  engine::EngineOptions options;
  options.app.productName = "Gloss Hop";
  options.app.identifier = "com.glosshop.game";
  options.app.version = "1.2.3";
  return options;
}

TEST(GameServicesTest, StartsUpInItsFixedOrder) {
  testing_support::GameEngine engine(Identity());
  // The camera-shake service instantiates this template at start-up.
  engine::Resources::RegisterTemplate("CameraShakeSource", [] {
    auto source = engine::GameObject::MakeDetached("CameraShakeSource");
    source->AddComponent<engine::ImpulseSource>();
    return source;
  });
  LoggableScope loggable;
  engine::LogCapture capture;

  game::GameServices::Initialize();

  const std::vector<std::string> expected = {
      "<color=#FFFFFF>[GameServices] : Game Initialization Started</color>",
      "<color=#FFFFFF>[GameServices] : App Name: Gloss Hop   Bundle ID: com.glosshop.game   "
      "App Version: 1.2.3</color>",
      "<color=#FFFFFF>[Persistence] : Initialization of Persistence Service</color>",
      "<color=#FFFFFF>[Mono] : Initialization of Mono Service</color>",
      "<color=#FFFFFF>[FloatingText] : Initialization of Floating Text Service</color>",
      "<color=#FFFFFF>[AudioService] : Initialization of Audio Service</color>",
      "<color=#FFFFFF>[GameDataService] : Initialization of Game Data Service</color>",
  };
  // The whole list is compared, so a line that is missing, added or moved fails the test. A change
  // to the start-up order has to be made here too.
  EXPECT_EQ(capture.lines(), expected);
  EXPECT_EQ(engine::Application::targetFrameRate(), 60);
  EXPECT_FALSE(engine::Application::multiTouchEnabled());
}

TEST(GameServicesTest, RegistersAndInitialisesTheServices) {
  testing_support::GameEngine engine;
  game::GameServices::Initialize();

  EXPECT_TRUE(ServiceLocator::HasService<game::Persistence>());
  EXPECT_TRUE(ServiceLocator::HasService<game::GameDataService>());
  EXPECT_EQ(ServiceLocator::GetService<game::FileService>().basePath, "LevelData/");

  game::MonoService* host = ServiceLocator::GetService<game::Mono>().monoService();
  ASSERT_NE(host, nullptr);
  EXPECT_EQ(host->gameObject()->name(), "MonoService");
  engine.scene().LoadEmpty();
  // Finding the same object by name after an empty scene was loaded shows that the host survives
  // scene changes, so work that runs on it is not cut off by one.
  EXPECT_EQ(engine.scene().FindByName("MonoService"), host->gameObject());
}

TEST(GameServicesTest, ASecondStartUpInOneEngineIsRefused) {
  testing_support::GameEngine engine;
  game::GameServices::Initialize();
  // The first start still stands because its engine is alive; only a new engine allows another, as
  // the last test shows.
  EXPECT_THROW(game::GameServices::Initialize(), game::ServiceError);
}

// Destroying the registry leaves nothing of the services behind in the frame driver or on the
// bus: the next frame must not call into a service that has gone (the sanitizer catches it).
TEST(GameServicesTest, DestroyedServicesLeaveNoListenerBehind) {
  testing_support::GameEngine engine;
  game::GameServices::Initialize();
  engine.Frame(1 / 60.0f);
  // The host is a scene object rather than part of the registry, so this pointer can still be read
  // after the registry is destroyed.
  const game::MonoService* host = ServiceLocator::GetService<game::Mono>().monoService();
  ASSERT_NE(host, nullptr);
  // There must be a listener beforehand, or finding the list empty afterwards would prove nothing.
  ASSERT_FALSE(host->updateListeners().empty()) << "the haptic timer ticks";

  ServiceLocator::Destroy();

  EXPECT_TRUE(host->updateListeners().empty());
  EXPECT_TRUE(host->pauseListeners().empty());
  // Walks the events by number from 0 up to RESUME_BUTTON_CLICK. An event placed after that one in
  // the enum is not covered unless this bound moves with it.
  for (int event = 0; event <= static_cast<int>(game::GameEvent::RESUME_BUTTON_CLICK); ++event) {
    EXPECT_EQ(game::MiniBus::SubscriberCount(static_cast<game::GameEvent>(event)), 0u) << event;
  }
  engine.Frame(1 / 60.0f);
}

struct Listener {
  void OnEvent(const game::EventPayload&) {}
};

TEST(GameServicesTest, TheGameStartsAgainAfterTheEngineIsDestroyed) {
  // Declared outside the loop so that it outlives both engines; the bus holds its address.
  Listener listener;
  // The second run is the real test: its first three checks look for what the first run left in
  // the statics.
  for (int run = 0; run < 2; ++run) {
    testing_support::GameEngine engine;
    EXPECT_FALSE(ServiceLocator::HasService<game::Mono>()) << "run " << run;
    EXPECT_EQ(game::MiniBus::SubscriberCount(game::GameEvent::STATE_CHANGED), 0u);
    EXPECT_EQ(game::ObjectPool::TryGetInstance(), nullptr);

    game::GameServices::Initialize();
    // The test does not unsubscribe this handler. The end of the engine has to drop it, so that
    // the count is 0 again in the next run.
    game::MiniBus::SubscribeToEvent(game::GameEvent::STATE_CHANGED,
                                    game::MiniBus::Handler::Bind<&Listener::OnEvent>(&listener));
    game::ObjectPool::GetInstance().Init();
    engine.Frame(1 / 60.0f);
  }
}

}  // namespace
