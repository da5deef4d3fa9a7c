// The whole game in a real window, the way a player meets it: what the first frames show, the
// mouse steering the brush, the window going to the background, the house advert, and a level
// played through to the end menu. Pixels are read back from the frames the renderer drew.
//
// With GH_SCREENSHOT_DIR set, the level played through saves its five moments there as PNGs.

#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <string_view>
#include <vector>

#include "GameWindow.h"
#include "autoplay/Autoplayer.h"
#include "engine/app/Application.h"
#include "engine/app/Engine.h"
#include "engine/paint/PaintableTexture.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/menus/EndGameMenu.h"
#include "game/menus/InGameMenu.h"
#include "game/menus/MainMenu.h"
#include "game/menus/MenuManager.h"
#include "game/menus/PauseMenu.h"
#include "game/model/GameData.h"
#include "game/views/PaintboardViewController.h"
#include "game/views/PlayerViewController.h"
#include "game/views/PolishViewController.h"
#include "game/views/StarViewController.h"
#include "game/views/StarboardViewController.h"
#include "platform/gl/FontAtlas.h"
#include "platform/gl/GlRenderer.h"
#include "platform/gl/UiPass.h"
#include "sdk/mediation/MediationAgent.h"

namespace {

using desktoptest::ColoursOf;
using desktoptest::CountPixels;
using desktoptest::IsShadeOf;
using desktoptest::OnScreen;
using engine::Color;
using engine::Rect;
using engine::Rgba8;
using engine::Vec2;
using engine::Vec3;
using game::SessionState;

// The centre of the screen: the middle 30% across and up.
Rect CentreOf(const platform::FrameImage& frame) {
  const Vec2 size{static_cast<float>(frame.width), static_cast<float>(frame.height)};
  return {size * 0.35f, size * 0.65f};
}

// Whether a menu's object is up and its fade has finished.
bool FullyShown(const engine::Component& menu) {
  const auto* group = menu.gameObject()->GetComponent<engine::CanvasGroup>();
  return menu.gameObject()->activeInHierarchy() && group != nullptr && group->alpha() >= 0.999f;
}

template <typename T>
T* MenuOf() {
  return game::MenuManager::Instance()->gameObject()->GetComponentInChildren<T>(true);
}

class GameInWindowTest : public desktoptest::GameWindowTest {
 protected:
  // A point of the play area: above the start button and clear of every other button.
  Vec2 PlayArea() const { return {width() * 0.5f, height() * 0.58f}; }

  // Pixels of `box` that are shades of any of `colours`.
  static int Shades(const platform::FrameImage& frame, const Rect& box,
                    const std::vector<Color>& colours) {
    return CountPixels(frame, box, [&](Rgba8 p) {
      for (const Color& c : colours) {
        if (IsShadeOf(p, c)) return true;
      }
      return false;
    });
  }

  // A press on the play area starts the level; the finger is lifted a third of a second on.
  void StartPlaying() {
    Frames(2);
    MouseDown(PlayArea());
    ASSERT_TRUE(RunUntilPlaying(10));
    Frames(20);
    MouseUp(PlayArea());
    Frames(1);
  }

  // The mean screen position of the brush's cap, from its dark pixels in the frame.
  Vec2 CapOnScreen(const platform::FrameImage& frame, const std::vector<Color>& cap) const {
    Vec2 sum{0, 0};
    int n = 0;
    for (int y = 0; y < frame.height; ++y) {
      for (int x = 0; x < frame.width; ++x) {
        for (const Color& c : cap) {
          if (IsShadeOf(frame.At(x, y), c)) {
            sum += Vec2{x, y};
            ++n;
            break;
          }
        }
      }
    }
    return n > 0 ? sum / static_cast<float>(n) : Vec2{-1, -1};
  }
};

TEST_F(GameInWindowTest, FirstFrameShowsTheBrushOnTheFirstBoardInTheCentre) {
  Frames(1);
  ASSERT_NE(session(), nullptr) << "the first frame builds level 1";
  ASSERT_EQ(platform_->framesShown(), 1u);
  const platform::FrameImage first = Capture();
  game::PlayerViewController& brush = *session()->player;
  game::PaintboardViewController& board = *session()->paintboards.front();

  const std::vector<Color> cap = ColoursOf(*brush.gameObject(), "Cap");
  const std::vector<Color> polish = {session()->nailColor};
  const std::vector<Color> skin = ColoursOf(*board.gameObject(), "Skin");
  ASSERT_FALSE(cap.empty());
  ASSERT_FALSE(skin.empty());

  // Not blank: the centre holds the brush's black cap, its polish-red bristles and the skin of
  // the finger it stands on, each in a fair share of it.
  const Rect centre = CentreOf(first);
  const int share = static_cast<int>(centre.width() * centre.height() * 0.02f);
  const int capPixels = Shades(first, centre, cap);
  const int polishPixels = Shades(first, centre, polish);
  const int skinPixels = Shades(first, centre, skin);
  EXPECT_GT(capPixels, share);
  EXPECT_GT(polishPixels, share);
  EXPECT_GT(skinPixels, share);

  // The same frame without the brush, then without the board: those pixels were theirs.
  brush.gameObject()->SetActive(false);
  Frames(1);
  const platform::FrameImage noBrush = Capture();
  EXPECT_LT(Shades(noBrush, centre, cap), capPixels / 20);
  EXPECT_LT(Shades(noBrush, centre, polish), polishPixels / 20);
  EXPECT_GE(Shades(noBrush, centre, skin), skinPixels) << "the brush hid part of the finger";

  board.gameObject()->SetActive(false);
  Frames(1);
  EXPECT_LT(Shades(Capture(), centre, skin), skinPixels / 20);
}

TEST_F(GameInWindowTest, MouseDragSlidesTheBrushSidewaysOnTheScreen) {
  Frames(2);
  ASSERT_NE(session(), nullptr);
  const std::vector<Color> cap = ColoursOf(*session()->player->gameObject(), "Cap");
  MouseDown(PlayArea());
  ASSERT_TRUE(RunUntilPlaying(10)) << "the first press starts the level";
  // Let the game camera take over from the start camera before measuring on the screen.
  Frames(70);

  struct Case {
    const char* name;
    float dragPixels;  // to the right on the screen
  } const cases[] = {{"right", 120}, {"left", -240}, {"back", 120}};
  Vec2 finger = PlayArea();
  for (const Case& c : cases) {
    const float before = CapOnScreen(Capture(), cap).x;
    const float xBefore = session()->player->transform().position().x;
    for (int step = 1; step <= 12; ++step) {
      finger.x += c.dragPixels / 12.0f;
      MouseMove(finger);
      Frames(1);
    }
    Frames(2);
    const float after = CapOnScreen(Capture(), cap).x;
    const float xAfter = session()->player->transform().position().x;
    EXPECT_NE(xAfter, xBefore) << c.name;
    // The brush follows the finger on the screen (the camera does not follow sideways).
    EXPECT_GT((after - before) * std::copysign(1.0f, c.dragPixels), 15.0f)
        << c.name << ": cap from x " << before << " to " << after;
  }
  MouseUp(finger);
  Frames(1);
  EXPECT_EQ(session()->state(), SessionState::PLAY) << "lifting the finger does not end play";
}

TEST_F(GameInWindowTest, MinimisingDuringPlayPausesUnderThePauseMenuUntilResumeIsClicked) {
  StartPlaying();
  if (HasFatalFailure()) return;
  auto* pause = MenuOf<game::PauseMenu>();
  ASSERT_NE(pause, nullptr);
  EXPECT_FALSE(pause->gameObject()->activeSelf());
  engine::Transform& brush = session()->player->transform();

  PushWindowEvent(SDL_WINDOWEVENT_MINIMIZED);
  const std::uint64_t drawn = platform_->renderer().framesRendered();
  Frames(3);
  EXPECT_TRUE(pause->gameObject()->activeSelf()) << "the pause menu opens at once";
  EXPECT_EQ(platform_->renderer().framesRendered(), drawn) << "nothing is drawn minimised";

  PushWindowEvent(SDL_WINDOWEVENT_RESTORED);
  const float z = brush.position().z;
  ASSERT_TRUE(RunUntil([&] { return FullyShown(*pause); }, 120));
  EXPECT_FLOAT_EQ(brush.position().z, z) << "the level stands still under the pause menu";
  EXPECT_EQ(session()->state(), SessionState::PLAY);

  // The menu is on the screen: its resume button, face-coloured over most of its rectangle.
  const platform::FrameImage shown = Capture();
  const auto& face = *pause->resumeButton->targetGraphic();
  const Rect button =
      OnScreen(*pause->resumeButton->gameObject()->GetComponent<engine::RectTransform>());
  const int facePixels = Shades(shown, button, {face.color()});
  EXPECT_GT(facePixels, static_cast<int>(button.width() * button.height() * 0.5f));

  Click(*pause->resumeButton);
  ASSERT_TRUE(RunUntil([&] { return brush.position().z > z + 0.5f; }, 180))
      << "after resume the brush runs on";
  EXPECT_FALSE(pause->gameObject()->activeSelf());
  EXPECT_EQ(session()->state(), SessionState::PLAY);
}

// Esc is the HUD's pause button during play and the resume button on the pause menu; the
// pause menu it opens takes clicks on both its buttons.
TEST_F(GameInWindowTest, EscPausesAndResumesAndThePauseMenuItOpensTakesClicks) {
  sdk::MediationAgent::SetAdsDisabled(true);  // no advert between a button and its effect
  StartPlaying();
  if (HasFatalFailure()) return;
  auto* pause = MenuOf<game::PauseMenu>();
  ASSERT_NE(pause, nullptr);
  engine::Transform& brush = session()->player->transform();
  const auto escToPause = [&] {
    PushKey(SDLK_ESCAPE);
    Frames(1);
    ASSERT_TRUE(session()->isPaused);
    ASSERT_TRUE(RunUntil([&] { return FullyShown(*pause); }, 120));
  };

  // Esc, then a click on resume.
  escToPause();
  SaveMoment("pause");
  EXPECT_FALSE(engine::Application::isPaused()) << "Esc is not the background";
  float z = brush.position().z;
  Click(*pause->resumeButton);
  ASSERT_TRUE(RunUntil([&] { return brush.position().z > z + 0.5f; }, 120))
      << "the click on resume went through";
  EXPECT_FALSE(session()->isPaused);

  // Esc, then Esc again.
  escToPause();
  z = brush.position().z;
  PushKey(SDLK_ESCAPE);
  ASSERT_TRUE(RunUntil([&] { return brush.position().z > z + 0.5f; }, 120)) << "Esc resumed";
  EXPECT_FALSE(pause->gameObject()->activeSelf());

  // Esc, then a click on home: the main menu and a new level.
  escToPause();
  Click(*pause->homeButton);
  EXPECT_TRUE(MenuOf<game::MainMenu>()->gameObject()->activeSelf());
  ASSERT_TRUE(RunUntil([&] { return session() && session()->state() == SessionState::START; }, 10));
  sdk::MediationAgent::SetAdsDisabled(false);
}

// A landscape window shows the menus whole and centred, and they work: the start button is
// on the screen where a click starts the level, and the HUD's bar is on the screen.
TEST_F(GameInWindowTest, ALandscapeWindowShowsEveryMenuWholeAndTheyWork) {
  platform::DesktopOptions landscape = desktoptest::HiddenWindow();
  landscape.width = 960;
  landscape.height = 540;
  OpenWindow(landscape);
  ASSERT_EQ(width(), 960);
  auto* mainMenu = MenuOf<game::MainMenu>();
  ASSERT_TRUE(RunUntil([&] { return FullyShown(*mainMenu); }, 120));
  const Rect screen{{0, 0}, {static_cast<float>(width()), static_cast<float>(height())}};
  const auto inside = [&](const engine::Component& part) {
    const Rect r = OnScreen(*part.gameObject()->GetComponent<engine::RectTransform>());
    return r.min.x >= screen.min.x && r.min.y >= screen.min.y && r.max.x <= screen.max.x &&
           r.max.y <= screen.max.y;
  };
  EXPECT_TRUE(inside(*mainMenu->startButton));
  EXPECT_TRUE(inside(*mainMenu->levelText));
  Click(*mainMenu->startButton);
  ASSERT_TRUE(RunUntilPlaying(10));
  auto* hud = MenuOf<game::InGameMenu>();
  ASSERT_TRUE(RunUntil([&] { return FullyShown(*hud); }, 120));
  EXPECT_TRUE(inside(*hud->progressBar));
  EXPECT_TRUE(inside(*hud->currentLevel));
  EXPECT_TRUE(inside(*hud->nextLevel));
  Frames(40);
  SaveMoment("landscape");
}

TEST_F(GameInWindowTest, HouseAdvertTakesEveryClickUntilItsCloseButtonIsClicked) {
  sdk::MediationAgent& agent = engine::Engine::Get<sdk::MediationAgent>();
  ASSERT_TRUE(RunUntil([&] { return agent.isInitialised(); }, 10));
  // The game has asked for its first advert already: it arrives with the load delay.
  agent.Configure({.loadDelaySeconds = 0.1f,
                   .fillRate = 1.0f,
                   .interstitialSeconds = 5.0f,
                   .closeButtonDelaySeconds = 1.0f});
  agent.LoadInterstitial();
  ASSERT_TRUE(RunUntil([&] { return agent.IsInterstitialReady(); }, 180));
  agent.ShowInterstitial();
  Frames(2);
  ASSERT_TRUE(agent.isShowingAd());
  EXPECT_EQ(agent.closeButton(), nullptr) << "the close button waits";

  // A click on the advert reaches neither the game (it would start the level) nor closes it.
  MouseDown(PlayArea());
  Frames(1);
  MouseUp(PlayArea());
  Frames(1);
  EXPECT_TRUE(agent.isShowingAd());
  EXPECT_EQ(session()->state(), SessionState::START);

  ASSERT_TRUE(RunUntil([&] { return agent.closeButton() != nullptr; }, 90));
  Frames(1);
  const engine::Button& close = *agent.closeButton();
  const Rect box = OnScreen(*close.gameObject()->GetComponent<engine::RectTransform>());
  const platform::FrameImage frame = Capture();
  const Color face = close.targetGraphic() ? close.targetGraphic()->color() : Color::White();
  EXPECT_GT(Shades(frame, box, {face}), static_cast<int>(box.width() * box.height() * 0.4f))
      << "the close button is drawn where it catches the mouse";

  Click(close);
  Frames(1);
  EXPECT_FALSE(agent.isShowingAd());
  EXPECT_EQ(session()->state(), SessionState::START) << "the click closed the advert only";
}

TEST_F(GameInWindowTest, AutoplayedLevelPaintsPerfectsFillsTheBoardsAndEndsOnYouWin) {
  // ---- The main menu, faded in ----
  auto* mainMenu = MenuOf<game::MainMenu>();
  ASSERT_NE(mainMenu, nullptr);
  ASSERT_TRUE(RunUntil([&] { return FullyShown(*mainMenu); }, 120));
  Frames(1);
  {
    const platform::FrameImage frame = Capture();
    const Rect start =
        OnScreen(*mainMenu->startButton->gameObject()->GetComponent<engine::RectTransform>());
    EXPECT_GT(Shades(frame, start, {mainMenu->startButton->targetGraphic()->color()}),
              static_cast<int>(start.width() * start.height() * 0.5f));
  }
  SaveMoment("main-menu");

  engine_->Register<autoplay::Autoplayer>().Configure({.levels = 1});
  const std::vector<Color> polish = {session()->nailColor};

  // ---- Play: a nail half painted, red behind the brush, bare ahead of it ----
  auto* hud = MenuOf<game::InGameMenu>();
  ASSERT_NE(hud, nullptr);
  game::PaintboardViewController* painting = nullptr;
  ASSERT_TRUE(RunUntil(
      [&] {
        painting = CurrentBoard();
        if (painting == nullptr || session()->state() != SessionState::PLAY) return false;
        const float share = PaintedShare(*painting);
        return FullyShown(*hud) && share > 0.4f && share < 0.6f;
      },
      900));
  {
    const platform::FrameImage frame = Capture();
    engine::GameObject& nail = *painting->paintableTexture()->gameObject();
    const Rect box = OnScreen(nail);
    EXPECT_GT(Shades(frame, box, polish), 30) << "the painted half";
    EXPECT_GT(Shades(frame, box, ColoursOf(nail, "Nail")), 30) << "the bare half";
  }
  SaveMoment("play");

  // ---- A perfect: its star on the way to the cap, turned to face the camera ----
  const std::size_t earned = session()->stars.size();
  ASSERT_TRUE(RunUntil([&] { return session()->stars.size() > earned; }, 900));
  engine::GameObject& flying = *session()->stars.back()->gameObject();
  ASSERT_TRUE(RunUntil(
      [&] {
        const Rect box = OnScreen(flying);
        return box.width() > box.height() * 0.8f;
      },
      40));
  {
    const Rect box = OnScreen(flying);
    EXPECT_GT(Shades(Capture(), box, ColoursOf(flying, "Gold")), box.width() * box.height() * 0.2f)
        << "the star is drawn where it flies";
  }
  SaveMoment("perfect");

  // ---- The finish: the brush in the bottle, its cap closing the neck ----
  ASSERT_TRUE(RunUntil([&] { return session()->isLevelCompleted; }, 3000));
  Frames(80);  // sunk
  {
    // Seen through the glass the polish is paler, but of its own hue.
    engine::GameObject& bottle = *session()->finalPolishContainer->gameObject();
    const Rect box = OnScreen(bottle);
    const Color polish = session()->nailColor;
    const int polishPixels = CountPixels(Capture(), box, [&](Rgba8 p) {
      return desktoptest::HasHueOf(p, polish, 15.0f) && desktoptest::Saturation(p) > 0.35f;
    });
    EXPECT_GT(polishPixels, box.width() * box.height() * 0.15f)
        << "the polish shows through the glass";
  }
  SaveMoment("finish");

  // ---- The end animation: every star on its finish board ----
  ASSERT_TRUE(RunUntil([&] { return session()->state() == SessionState::END_ANIMATION; }, 3000));
  ASSERT_TRUE(session()->isLevelCompleted);
  const std::size_t stars = session()->stars.size();
  ASSERT_GE(stars, 1u);
  const auto arrived = [&] {
    for (std::size_t i = 0; i < stars; ++i) {
      const Vec3 star = session()->stars[i]->transform().position();
      const Vec3 slot = session()->starboards[i]->starContainer->position();
      if (glm::distance(star, slot) > 0.05f) return false;
    }
    return true;
  };
  ASSERT_TRUE(RunUntil(arrived, 600));
  Frames(12);  // the last one has grown to its full size
  {
    // The win camera holds the top of the tower: the last star, face on.
    engine::GameObject& top = *session()->stars.back()->gameObject();
    const Rect box = OnScreen(top);
    EXPECT_GT(Shades(Capture(), box, ColoursOf(top, "Gold")), box.width() * box.height() * 0.2f);
    EXPECT_GT(box.width(), box.height() * 0.8f) << "seen face on, not edge on";
  }
  SaveMoment("end-animation");

  // ---- The end menu says "You Win!", laid out where its text is ----
  auto* end = MenuOf<game::EndGameMenu>();
  ASSERT_NE(end, nullptr);
  engine::Text& title = *end->gameOverText;
  // Taken as the count-up ends and the continue button comes up (the scripted player presses
  // it at the next frame).
  ASSERT_TRUE(RunUntil(
      [&] { return FullyShown(*end) && end->continueButton->gameObject()->activeInHierarchy(); },
      600));
  ASSERT_TRUE(title.gameObject()->activeInHierarchy());
  EXPECT_EQ(title.text(), "You Win!");
  EXPECT_EQ(end->startCount->text(), std::to_string(data().playerData->softCurrency()));
  // The title's own pixels, in its colour inside its rectangle, set out as wide as the font
  // lays out "You Win!": nearer to that than to the width of "You Lost!".
  const platform::FrameImage frame = Capture();
  const auto& titleRect = *title.gameObject()->GetComponent<engine::RectTransform>();
  const desktoptest::Ink ink =
      desktoptest::FindInkIn(frame, OnScreen(titleRect), title.color(), 24);
  ASSERT_GT(ink.pixels, 100) << "no title ink in its rectangle";
  EXPECT_LT(ink.coverage(), 0.7f) << "glyphs, not a solid block";
  const float pixels = title.fontSize() * titleRect.canvasScale();
  const platform::FontWeight weight = pixels >= platform::UiPass::kRegularBelowPixels
                                          ? platform::FontWeight::Bold
                                          : platform::FontWeight::Regular;
  const platform::FontAtlas& font = platform_->renderer().font();
  const auto laidOut = [&](std::string_view text) {
    return font.MeasureLine(text, weight) * pixels / platform::FontAtlas::kBakedLineHeight;
  };
  const float win = laidOut("You Win!");
  EXPECT_NEAR(ink.box.width(), win, win * 0.08f);
  EXPECT_LT(std::abs(ink.box.width() - win), std::abs(ink.box.width() - laidOut("You Lost!")));
  SaveMoment("end-menu");
}

}  // namespace
