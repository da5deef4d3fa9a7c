/*
 * Builds the game's real menu canvas without a level behind it and checks it from four sides:
 * which menus and parts exist, whether they fit and stay readable on several screen sizes, which
 * points catch a touch, and whether the menus drive the session when tapped. One fixture does the
 * setup, and the tests share its game data, engine, canvas and menu manager. State moves only when
 * a test presents a menu, taps a button or writes to the data, and then steps frames by hand, so a
 * check on something that fades or is tapped has to come after enough frames. The last test builds
 * the separate business object on the same engine.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "content/ui/BusinessBuilder.h"
#include "content/ui/CanvasBuilder.h"
#include "engine/app/Application.h"
#include "engine/app/Engine.h"
#include "engine/input/TouchInput.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/business/TallisAnalytics.h"
#include "game/business/ZelAdsManager.h"
#include "game/business/ZelAnalyticsManager.h"
#include "game/business/ZelBusinessManager.h"
#include "game/business/ZelMediationAdProvider.h"
#include "game/core/GameServices.h"
#include "game/core/SceneRoot.h"
#include "game/menus/EndGameMenu.h"
#include "game/menus/InGameMenu.h"
#include "game/menus/MainMenu.h"
#include "game/menus/MenuAnimationController.h"
#include "game/menus/MenuManager.h"
#include "game/menus/PauseMenu.h"
#include "game/menus/SettingsMenu.h"
#include "game/model/GameData.h"
#include "support/GameEngine.h"

namespace {

using engine::GameObject;
using game::SessionState;

// The divisor has to be a float: 1 / 60 in integers would be 0 and no game time would pass.
constexpr float kFrame = 1 / 60.0f;
// The height of a capital letter of the game's font (DejaVu Sans Bold: 1493 of 2048 units to
// the em) as a share of a line (ascender 1901 and descender 483 units): what a reader sees of
// a text's size.
constexpr float kCapitalsPerLine = 1493.0f / (1901.0f + 483.0f);

// The game's own canvas, as the scene is assembled: the services, a scene root with a player
// at level 7 and a level session in START, and the canvas with its menus initialised.
class MenuCanvasTest : public testing::Test {
 protected:
  // The engine member already exists when this body runs. The player, config and session data are
  // filled in before SceneRoot gets the pointer to them, and the menus are initialised last, once
  // the canvas that holds them is built.
  MenuCanvasTest() {
    engine::Screen::SetSize(1080, 1920);
    game::GameServices::Initialize();
    data.playerData = std::make_unique<game::PlayerData>();
    data.configData = std::make_unique<game::ConfigData>();
    data.sessionData = std::make_unique<game::SessionData>();
    data.playerData->Level = 7;
    game::SceneRoot::Set(GameObject::Create("Main"), &data);
    canvas = content::BuildCanvas();
    manager = canvas->GetComponent<game::MenuManager>();
    manager->InitializeMenus();
  }

  // Searches inactive objects too, since the menus start hidden and a search of active ones would
  // miss them.
  template <typename T>
  T* Menu() const {
    return canvas->GetComponentInChildren<T>(true);
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine.Frame(kFrame);
  }
  // Presents and waits out the fade-in.
  template <typename T>
  void Show() {
    // Thirty frames of 1/60 s are half a second of game time. Checks that need a menu's buttons to
    // react rely on this wait.
    manager->Present<T>();
    Frames(30);
  }
  // The tap is only queued here and takes effect in the frame that follows, so callers can check
  // the result at once. A failed assertion leaves this helper but not the test that called it. The
  // button must not be null.
  void Click(const engine::Button* button) {
    ASSERT_TRUE(engine::TouchInput::ClickButton(*button));
    Frames(1);
  }
  // Takes a point in screen pixels. Null means that no graphic catches the pointer there, so a
  // touch would go through to the level.
  static engine::Graphic* HitAt(engine::Vec2 screenPoint) {
    return engine::Engine::Get<engine::EventSystem>().Raycast(screenPoint);
  }

  // Members are destroyed in reverse order of declaration, so keep this above the engine: the
  // scene root holds a pointer to it.
  game::GameData data;  // outlives the engine
  testing_support::GameEngine engine;
  GameObject* canvas = nullptr;
  game::MenuManager* manager = nullptr;
};

TEST_F(MenuCanvasTest, TheCanvasHoldsTheManagerAndTheFiveMenusHiddenInOrder) {
  const engine::Canvas* ui = canvas->GetComponent<engine::Canvas>();
  ASSERT_NE(ui, nullptr);
  EXPECT_EQ(ui->referenceResolution(), engine::Vec2(1080, 1920));
  ASSERT_NE(manager, nullptr);
  EXPECT_EQ(game::MenuManager::Instance(), manager);

  const std::vector<std::string> names = {"MainMenu", "InGameMenu", "EndGameMenu", "PauseMenu",
                                          "SettingsMenu"};
  // Fatal, because the loop below indexes the children by the positions in the list of names.
  ASSERT_EQ(canvas->children().size(), names.size());
  for (std::size_t i = 0; i < names.size(); ++i) {
    const GameObject& menu = *canvas->children()[i];
    SCOPED_TRACE(menu.name());
    EXPECT_EQ(menu.name(), names[i]);
    EXPECT_FALSE(menu.activeSelf());
    EXPECT_NE(menu.GetComponent<engine::CanvasGroup>(), nullptr);
    EXPECT_NE(menu.GetComponent<game::MenuAnimationController>(), nullptr);
    // Looked up by the base class, so one loop can check five different menu types.
    const auto* typed = menu.GetComponent<game::Menu>();
    ASSERT_NE(typed, nullptr);
    EXPECT_EQ(typed->IsPopup(), names[i] == "PauseMenu" || names[i] == "SettingsMenu");
    EXPECT_EQ(typed->menuAnimationControllers().size(), 1u);
  }
}

TEST_F(MenuCanvasTest, EveryPartTheMenusDriveIsThere) {
  const auto* main = Menu<game::MainMenu>();
  EXPECT_NE(main->levelText, nullptr);
  EXPECT_NE(main->startButton, nullptr);
  EXPECT_NE(main->currencyText, nullptr);
  const auto* hud = Menu<game::InGameMenu>();
  EXPECT_NE(hud->currentLevel, nullptr);
  EXPECT_NE(hud->nextLevel, nullptr);
  ASSERT_NE(hud->progressBar, nullptr);
  EXPECT_EQ(hud->progressBar->fillMethod(), engine::FillMethod::Horizontal);
  EXPECT_NE(hud->rankText, nullptr);
  EXPECT_NE(hud->pauseButton, nullptr);
  EXPECT_NE(hud->playerMarker, nullptr);
  EXPECT_NE(hud->enemyMarker, nullptr);
  ASSERT_NE(hud->markerContainer, nullptr);
  // A marker's place in its container matches the end of the bar's fill only if both are equally
  // wide; the walk through the menus below checks this at half-way.
  EXPECT_FLOAT_EQ(hud->markerContainer->rect().width(),
                  hud->progressBar->rectTransform()->rect().width())
      << "the markers travel the bar's length";
  const auto* end = Menu<game::EndGameMenu>();
  EXPECT_NE(end->gameOverText, nullptr);
  EXPECT_NE(end->continueButton, nullptr);
  EXPECT_NE(end->startCount, nullptr);
  EXPECT_NE(end->starContainer, nullptr);
  const auto* pause = Menu<game::PauseMenu>();
  EXPECT_NE(pause->resumeButton, nullptr);
  EXPECT_NE(pause->homeButton, nullptr);
  EXPECT_NE(pause->settingsButton, nullptr);
  EXPECT_NE(main->settingsButton, nullptr);
  EXPECT_NE(end->continueLabel, nullptr);
  EXPECT_NE(end->progressText, nullptr);
  EXPECT_NE(hud->content, nullptr);
  const auto* settings = Menu<game::SettingsMenu>();
  for (const engine::Button* button :
       {settings->vibrationButton, settings->soundButton, settings->resetButton,
        settings->closeButton, settings->confirmResetButton, settings->cancelResetButton}) {
    EXPECT_NE(button, nullptr);
  }
  EXPECT_NE(settings->vibrationLabel, nullptr);
  EXPECT_NE(settings->soundLabel, nullptr);
  // These two are fatal because the lines after them dereference the pointers.
  ASSERT_NE(settings->switches, nullptr);
  ASSERT_NE(settings->confirmation, nullptr);
  EXPECT_TRUE(settings->switches->activeSelf());
  EXPECT_FALSE(settings->confirmation->activeSelf()) << "the question waits for reset";
}

TEST_F(MenuCanvasTest, OnlyButtonsCatchPointersAndEverythingFitsOnTheScreen) {
  // A graphic that catches pointers is part of a button, or the settings' veil and card, which
  // keep a tap beside their buttons from starting the level below.
  std::vector<engine::Graphic*> graphics;
  canvas->GetComponentsInChildren(graphics, /*includeInactive=*/true);
  // Keeps the loop from passing on an empty or nearly empty list.
  ASSERT_GT(graphics.size(), 20u);
  for (const engine::Graphic* graphic : graphics) {
    SCOPED_TRACE(graphic->gameObject()->name());
    const std::string& name = graphic->gameObject()->name();
    // The parent's name counts as well, so a graphic called Card in another menu gets no
    // exemption.
    const bool settingsCover = graphic->gameObject()->parent()->name() == "SettingsMenu" &&
                               (name == "Veil" || name == "Card");
    if (graphic->raycastTarget() && !settingsCover) {
      EXPECT_NE(graphic->gameObject()->GetComponentInParent<engine::Button>(), nullptr);
    }
    if (settingsCover) {
      EXPECT_TRUE(graphic->raycastTarget());
    }
  }

  // Every menu draws inside the screen, with texts large enough to read (capitals of 12 px or
  // more), on the phone it is laid out for and in landscape and resized windows.
  const engine::Vec2 screens[] = {{1080, 1920}, {960, 540}, {1920, 1080}, {400, 700}};
  for (const engine::Vec2 size : screens) {
    engine::Screen::SetSize(static_cast<int>(size.x), static_cast<int>(size.y));
    const engine::Rect screen{{0, 0}, size};
    for (const auto& child : canvas->children()) {
      GameObject* menu = child.get();
      // Switched on directly instead of through the manager, so one menu at a time is measured,
      // with no stack or fade involved.
      menu->SetActive(true);
      std::vector<engine::Graphic*> drawn;
      menu->GetComponentsInChildren(drawn);
      for (const engine::Graphic* graphic : drawn) {
        SCOPED_TRACE(std::to_string(static_cast<int>(size.x)) + "x" +
                     std::to_string(static_cast<int>(size.y)) + " " + menu->name() + "/" +
                     graphic->gameObject()->name());
        const engine::RectTransform& rect = *graphic->rectTransform();
        const engine::Rect r = rect.ScreenRect();
        // Half a pixel of slack on each side allows for rounding when the layout is scaled: on a
        // 1080 px wide screen a right edge at 1080.4 still passes.
        EXPECT_GE(r.min.x, screen.min.x - 0.5f);
        EXPECT_GE(r.min.y, screen.min.y - 0.5f);
        EXPECT_LE(r.max.x, screen.max.x + 0.5f);
        EXPECT_LE(r.max.y, screen.max.y + 0.5f);
        const auto* text = dynamic_cast<const engine::Text*>(graphic);
        if (text != nullptr && !text->text().empty()) {  // an empty text draws nothing
          // Capitals are about 0.626 of a line, so the font size on screen must reach about 19.2
          // px. Size 40 at scale 0.5 is 20 px with capitals of 12.5 px and passes; size 36 gives
          // 18 px and 11.3 px and fails.
          EXPECT_GE(text->fontSize() * rect.canvasScale() * kCapitalsPerLine, 12.0f)
              << text->text() << ": pixels of a capital";
        }
      }
      menu->SetActive(false);
    }
  }
  // The screen size is set through a static call, not held by the fixture, so the size the test
  // began with is put back.
  engine::Screen::SetSize(1080, 1920);
}

TEST_F(MenuCanvasTest, ATouchOnThePlayAreaPassesEveryMenuButTheButtonsCatchTheirs) {
  const engine::Vec2 playArea{540, 1100};
  Show<game::MainMenu>();
  EXPECT_EQ(HitAt(playArea), nullptr);
  Show<game::InGameMenu>();
  EXPECT_EQ(HitAt(playArea), nullptr);
  Show<game::EndGameMenu>();
  EXPECT_EQ(HitAt(playArea), nullptr);
  // The HUD comes back first so that the pause popup is tried over the menu it covers during play.
  Show<game::InGameMenu>();
  Show<game::PauseMenu>();
  EXPECT_EQ(HitAt(playArea), nullptr);
  Show<game::SettingsMenu>();
  EXPECT_NE(HitAt(playArea), nullptr) << "the settings' veil takes it";

  const auto* main = Menu<game::MainMenu>();
  // This also shows that the settings' veil is gone: if it still lay on top, the hit below would
  // not belong to the start button.
  Show<game::MainMenu>();
  const engine::Graphic* hit =
      HitAt(main->startButton->gameObject()->GetComponent<engine::RectTransform>()->ScreenCenter());
  ASSERT_NE(hit, nullptr);
  // The graphic hit may be a child of the button, such as its label, so the comparison goes by the
  // button found up the hierarchy.
  EXPECT_EQ(hit->gameObject()->GetComponentInParent<engine::Button>(), main->startButton);
}

// Follows one session from START through PLAY and END_ANIMATION to END. Taps on the menus make the
// first and last change; the test sets END_ANIMATION itself, as no level is really played.
TEST_F(MenuCanvasTest, TheGamesMenusWorkOnTheBuiltCanvas) {
  auto* main = Menu<game::MainMenu>();
  auto* hud = Menu<game::InGameMenu>();
  auto* end = Menu<game::EndGameMenu>();
  auto* pause = Menu<game::PauseMenu>();

  Show<game::MainMenu>();
  EXPECT_EQ(main->levelText->text(), "Level 7");
  Click(main->startButton);
  EXPECT_EQ(data.sessionData->state(), SessionState::PLAY);
  EXPECT_EQ(manager->GetActiveMenu(), hud);
  EXPECT_EQ(hud->currentLevel->text(), "7");
  // The trailing space is part of the expected text; the comparison is exact.
  EXPECT_EQ(hud->nextLevel->text(), "8 ");

  data.playerData->SetLevelProgress(0.5f);
  // No frame runs after the progress is set, so the marker has to follow the change itself and not
  // wait for an update.
  EXPECT_NEAR(hud->playerMarker->ScreenCenter().x,
              hud->progressBar->rectTransform()->ScreenCenter().x, 0.5f)
      << "half-way is the middle of the bar";

  // The tap on start ran a single frame, so the HUD gets its half second to fade in before the
  // pause menu covers it.
  Frames(30);
  Show<game::PauseMenu>();
  Click(pause->resumeButton);  // no facade: it goes on without an advert
  EXPECT_EQ(manager->GetActiveMenu(), hud);

  data.sessionData->SetState(SessionState::END_ANIMATION);
  Frames(30);
  data.playerData->SetSoftCurrency(0);
  Frames(1);
  // Nothing in this test marks the level as completed, so the card has to show the lost text.
  EXPECT_EQ(end->gameOverText->text(), "You Lost!");
  ASSERT_TRUE(end->continueButton->gameObject()->activeSelf());
  Click(end->continueButton);
  EXPECT_EQ(data.sessionData->state(), SessionState::END);
}

TEST_F(MenuCanvasTest, TheBusinessObjectUsesTheMediationAndTallis) {
  GameObject* business = content::BuildBusiness();
  auto* facade = business->GetComponent<game::ZelBusinessManager>();
  ASSERT_NE(facade, nullptr);
  EXPECT_EQ(game::ZelBusinessManager::Instance(), facade);
  const auto* analyticsManager = business->GetComponentInChildren<game::ZelAnalyticsManager>();
  const auto* adsManager = business->GetComponentInChildren<game::ZelAdsManager>();
  ASSERT_NE(analyticsManager, nullptr);
  ASSERT_NE(adsManager, nullptr);
  // The two managers sit on child objects of their own, not beside the facade.
  EXPECT_NE(analyticsManager->gameObject(), business);
  EXPECT_NE(adsManager->gameObject(), business);
  EXPECT_EQ(analyticsManager->analyticsprovider, game::Analyticsprovider::Tallis);
  EXPECT_EQ(adsManager->mediatorType, game::ZelAdMediatorType::Mediation);
  // The cast gives null both for an unset provider and for one of another class, so this checks
  // that the choice made above led to the matching object. No frame has run since the build, so
  // the wiring must be finished by then.
  EXPECT_NE(dynamic_cast<game::TallisAnalytics*>(facade->analytics), nullptr);
  EXPECT_NE(dynamic_cast<game::ZelMediationAdProvider*>(facade->ads), nullptr);
}

}  // namespace
