#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "MenuObject.h"
#include "engine/app/Application.h"
#include "engine/app/Engine.h"
#include "engine/input/TouchInput.h"
#include "engine/prefs/Prefs.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Resources.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/business/ZelAdSettings.h"
#include "game/business/ZelAdsManager.h"
#include "game/business/ZelAnalyticsManager.h"
#include "game/business/ZelBusinessManager.h"
#include "game/core/GameServices.h"
#include "game/core/MiniBus.h"
#include "game/core/SceneRoot.h"
#include "game/menus/EndGameMenu.h"
#include "game/menus/InGameMenu.h"
#include "game/menus/MainMenu.h"
#include "game/menus/MenuAnimationController.h"
#include "game/menus/MenuManager.h"
#include "game/menus/PauseMenu.h"
#include "game/model/GameData.h"
#include "sdk/mediation/MediationAgent.h"
#include "support/GameEngine.h"
#include "support/TestAdSettings.h"

namespace gamemenus {

// Sixteen frames a second, so that fades, pulses and count-ups end exactly on a frame.
inline constexpr float kFrame = 1 / 16.0f;
// Every menu here fades in over 0.25 s.
inline constexpr float kFadeSeconds = 0.25f;
// The width of the HUD's marker strip, canvas units.
inline constexpr float kStripWidth = 600;

inline int FramesFor(float seconds) { return static_cast<int>(std::lround(seconds / kFrame)); }

using testing_support::TestAdSettings;

// What the menus announced on the bus, in order: "STATE_CHANGED 4", "RESUME false", "HOME".
class BusRecorder {
 public:
  BusRecorder() {
    game::MiniBus::SubscribeToEvent(game::GameEvent::STATE_CHANGED, Handler<&BusRecorder::State>());
    game::MiniBus::SubscribeToEvent(game::GameEvent::RESUME_BUTTON_CLICK,
                                    Handler<&BusRecorder::Resume>());
    game::MiniBus::SubscribeToEvent(game::GameEvent::HOME_BUTTON_CLICK,
                                    Handler<&BusRecorder::Home>());
  }
  ~BusRecorder() {
    game::MiniBus::UnsubscribeFromEvent(game::GameEvent::STATE_CHANGED,
                                        Handler<&BusRecorder::State>());
    game::MiniBus::UnsubscribeFromEvent(game::GameEvent::RESUME_BUTTON_CLICK,
                                        Handler<&BusRecorder::Resume>());
    game::MiniBus::UnsubscribeFromEvent(game::GameEvent::HOME_BUTTON_CLICK,
                                        Handler<&BusRecorder::Home>());
  }
  BusRecorder(const BusRecorder&) = delete;
  BusRecorder& operator=(const BusRecorder&) = delete;

  std::vector<std::string> Take() {
    std::vector<std::string> taken;
    taken.swap(events_);
    return taken;
  }
  // Runs inside every HOME_BUTTON_CLICK delivery, before it is written down.
  std::function<void()> onHome;

 private:
  template <auto Method>
  game::MiniBus::Handler Handler() {
    return game::MiniBus::Handler::Bind<Method>(this);
  }
  void State(const game::EventPayload& p) {
    events_.push_back("STATE_CHANGED " +
                      std::to_string(static_cast<int>(p.Get<game::SessionState>("state"))));
  }
  void Resume(const game::EventPayload& p) {
    events_.push_back(std::string("RESUME ") + (p.Get<bool>("pause") ? "true" : "false"));
  }
  void Home(const game::EventPayload&) {
    if (onHome) onHome();
    events_.push_back("HOME");
  }

  std::vector<std::string> events_;
};

// A live engine (memory preferences, a real-time clock the test moves), the game's services,
// a scene root holding a GameData that this fixture owns (player at level 7 with 40 coins, a
// level session in START), and a canvas with the menu manager and the four menus of the game,
// each with the parts it drives, a canvas group and a 0.25 s fade. The menus are initialised;
// nothing is presented. The ads facade, when added, uses the mediation stand-in headless.
class GameMenusScene : public testing::Test {
 protected:
  GameMenusScene() : engine(Options()) {
    sdk::MediationAgent::SetHeadless(true);
    sdk::MediationAgent::SetAdsDisabled(false);
    engine::Screen::SetSize(1080, 1920);
    game::GameServices::Initialize();

    data.playerData = std::make_unique<game::PlayerData>();
    data.configData = std::make_unique<game::ConfigData>();
    data.playerData->Level = 7;
    data.playerData->SetSoftCurrency(40);
    data.sessionData = std::make_unique<game::SessionData>();
    root = engine::GameObject::Create("Main");
    game::SceneRoot::Set(root, &data);

    canvas = engine::GameObject::Create("Canvas");
    canvas->AddComponent<engine::Canvas>();
    manager = canvas->AddComponent<game::MenuManager>();
    BuildMain();
    BuildHud();
    BuildEnd();
    BuildPause();
    manager->InitializeMenus();
    bus = std::make_unique<BusRecorder>();
  }
  ~GameMenusScene() override {
    bus.reset();
    sdk::MediationAgent::SetHeadless(false);
  }

  // The facade with the Tallis adapter and the mediation stand-in, over the test's settings.
  void AddBusiness(const game::ZelAdSettings& settings = TestAdSettings()) {
    engine::Resources::RegisterAsset("ZelAdSettings",
                                     std::make_shared<game::ZelAdSettings>(settings));
    std::unique_ptr<engine::GameObject> facade =
        engine::GameObject::MakeDetached("ZelBusinessManager");
    facade->AddComponent<game::ZelBusinessManager>();
    facade->CreateChild("ZelAnalyticsManager")->AddComponent<game::ZelAnalyticsManager>();
    facade->CreateChild("ZelAdsManager")->AddComponent<game::ZelAdsManager>();
    engine.scene().Adopt(std::move(facade));
  }
  // Past the first launch's ad-free time, with an interstitial loaded.
  void MakeAnAdReady() {
    realNow += 61;
    Frames(FramesFor(TestAdSettings().loadDelaySeconds) + 1);
    ASSERT_TRUE(engine::Engine::Get<sdk::MediationAgent>().IsInterstitialReady());
  }

  void Frames(int n) {
    for (int i = 0; i < n; ++i) {
      realNow += kFrame;
      engine.Frame(kFrame);
    }
  }
  void Seconds(float seconds) { Frames(FramesFor(seconds)); }
  // Presents and lets the fade and the delayed hooks finish.
  template <typename T>
  void PresentAndSettle() {
    manager->Present<T>();
    Seconds(kFadeSeconds);
  }
  // Clicks like a finger: down and up on the button's centre, handled in the next frame.
  void Click(const engine::Button* button) {
    ASSERT_TRUE(engine::TouchInput::ClickButton(*button));
    Frames(1);
  }
  // A part of a menu is shown when its own object is active (its menu may be hidden).
  static bool Shown(const engine::Component* part) { return part->gameObject()->activeSelf(); }
  static bool Shown(const game::Menu* menu) { return menu->gameObject()->activeSelf(); }
  game::SessionData& session() { return *data.sessionData; }

  double realNow = 0;   // seconds of real time, read by the engine's clock
  game::GameData data;  // outlives the engine: the scene's teardown may still reach it
  testing_support::GameEngine engine;
  engine::GameObject* root = nullptr;
  engine::GameObject* canvas = nullptr;
  game::MenuManager* manager = nullptr;
  game::MainMenu* mainMenu = nullptr;
  game::InGameMenu* hud = nullptr;
  game::EndGameMenu* endMenu = nullptr;
  game::PauseMenu* pauseMenu = nullptr;
  std::unique_ptr<BusRecorder> bus;

 private:
  engine::EngineOptions Options() {
    engine::EngineOptions options;
    options.realClock = [this] { return realNow; };
    return options;
  }

  template <typename T>
  T* AddMenu(const std::string& name) {
    return menutest::AddMenuObject<T>(*canvas, name, kFadeSeconds);
  }
  static engine::GameObject* Part(game::Menu* menu, const std::string& name, engine::Vec2 position,
                                  engine::Vec2 size) {
    engine::GameObject* go = engine::GameObject::Create(name, &menu->gameObject()->transform());
    auto* rect = go->AddComponent<engine::RectTransform>();
    rect->SetSizeDelta(size);
    rect->SetAnchoredPosition(position);
    return go;
  }
  static engine::Text* AddText(game::Menu* menu, const std::string& name, engine::Vec2 position) {
    return Part(menu, name, position, {400, 100})->AddComponent<engine::Text>();
  }
  static engine::Button* AddButton(game::Menu* menu, const std::string& name,
                                   engine::Vec2 position) {
    engine::GameObject* go = Part(menu, name, position, {300, 150});
    go->AddComponent<engine::Image>();
    return go->AddComponent<engine::Button>();
  }

  void BuildMain() {
    mainMenu = AddMenu<game::MainMenu>("MainMenu");
    mainMenu->levelText = AddText(mainMenu, "LevelText", {0, 400});
    mainMenu->currencyText = AddText(mainMenu, "CurrencyText", {300, 800});
    mainMenu->startButton = AddButton(mainMenu, "StartButton", {0, -500});
  }
  void BuildHud() {
    hud = AddMenu<game::InGameMenu>("InGameMenu");
    hud->currentLevel = AddText(hud, "CurrentLevel", {-400, 800});
    hud->nextLevel = AddText(hud, "NextLevel", {400, 800});
    hud->rankText = AddText(hud, "RankText", {0, 650});
    hud->pauseButton = AddButton(hud, "PauseButton", {-400, 600});
    hud->progressBar =
        Part(hud, "ProgressBar", {0, 800}, {kStripWidth, 40})->AddComponent<engine::Image>();
    hud->progressBar->SetFillMethod(engine::FillMethod::Horizontal);
    engine::GameObject* strip = Part(hud, "MarkerContainer", {0, 800}, {kStripWidth, 40});
    hud->markerContainer = strip->GetComponent<engine::RectTransform>();
    auto marker = [strip](const char* name) {
      engine::GameObject* go = engine::GameObject::Create(name, &strip->transform());
      auto* rect = go->AddComponent<engine::RectTransform>();
      rect->SetSizeDelta({50, 50});
      rect->SetAnchoredPosition({0, 7});
      return rect;
    };
    hud->playerMarker = marker("PlayerMarker");
    hud->enemyMarker = marker("EnemyMarker");
  }
  void BuildEnd() {
    endMenu = AddMenu<game::EndGameMenu>("EndGameMenu");
    endMenu->gameOverText = AddText(endMenu, "GameOverText", {0, 500});
    engine::GameObject* stars = Part(endMenu, "StarContainer", {0, 0}, {500, 200});
    endMenu->starContainer = &stars->transform();
    endMenu->startCount = AddText(endMenu, "StartCount", {0, 0});
    endMenu->continueButton = AddButton(endMenu, "ContinueButton", {0, -500});
  }
  void BuildPause() {
    pauseMenu = AddMenu<game::PauseMenu>("PauseMenu");
    pauseMenu->isPopup = true;
    pauseMenu->resumeButton = AddButton(pauseMenu, "ResumeButton", {0, 100});
    pauseMenu->homeButton = AddButton(pauseMenu, "HomeButton", {0, -200});
  }
};

}  // namespace gamemenus
