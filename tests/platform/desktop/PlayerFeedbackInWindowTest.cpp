// What a player reads in the game's window: the settings popup over the main menu, the card
// after a fall, and the grade word over the course on a phone-sized window.
//
// With GH_SCREENSHOT_DIR set, each saves its picture there ("settings", "lost", "grade-phone").

#include <SDL.h>
#include <gtest/gtest.h>

#include <string>

#include "DesktopTestWindow.h"
#include "GameWindow.h"
#include "autoplay/Autoplayer.h"
#include "content/ui/UiKit.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/menus/EndGameMenu.h"
#include "game/menus/MainMenu.h"
#include "game/menus/MenuManager.h"
#include "game/menus/SettingsMenu.h"
#include "game/model/GameData.h"
#include "game/services/TextMeshFloatingText.h"
#include "sdk/mediation/MediationAgent.h"

namespace {

using desktoptest::FindInkIn;
using desktoptest::OnScreen;
using engine::Color;
using engine::Rect;
using engine::Rgba8;
using game::SessionState;

bool FullyShown(const engine::Component& menu) {
  const auto* group = menu.gameObject()->GetComponent<engine::CanvasGroup>();
  return menu.gameObject()->activeInHierarchy() && group != nullptr && group->alpha() >= 0.999f;
}

template <typename T>
T* MenuOf() {
  return game::MenuManager::Instance()->gameObject()->GetComponentInChildren<T>(true);
}

Rect RectOf(const engine::Component& part) {
  return OnScreen(*part.gameObject()->GetComponent<engine::RectTransform>());
}

// Dark enough to stand out of the pale course: the grade word's plum rim.
bool Dark(Rgba8 p) { return p.r + p.g + p.b < 3 * 110; }

class PlayerFeedbackInWindowTest : public desktoptest::GameWindowTest {
 protected:
  void SetUp() override {
    GameWindowTest::SetUp();
    sdk::MediationAgent::SetAdsDisabled(true);  // no advert between a button and its effect
  }
  void TearDown() override { sdk::MediationAgent::SetAdsDisabled(false); }
};

TEST_F(PlayerFeedbackInWindowTest, TheGearOpensTheSettingsOverTheMainMenu) {
  auto* main = MenuOf<game::MainMenu>();
  ASSERT_TRUE(RunUntil([&] { return FullyShown(*main); }, 120));
  Click(*main->settingsButton);
  auto* settings = MenuOf<game::SettingsMenu>();
  ASSERT_TRUE(RunUntil([&] { return FullyShown(*settings); }, 120));
  Frames(1);
  const platform::FrameImage frame = Capture();
  for (const engine::Text* label : {settings->vibrationLabel, settings->soundLabel}) {
    SCOPED_TRACE(label->text());
    EXPECT_GT(FindInkIn(frame, RectOf(*label), Color::White(), 40).pixels, 200)
        << "its label is written on its button";
  }
  SaveMoment("settings");
  Click(*settings->vibrationButton);
  EXPECT_EQ(settings->vibrationLabel->text(), game::SettingsMenu::kVibrationOff);
  Click(*settings->closeButton);
  ASSERT_TRUE(RunUntil([&] { return FullyShown(*main); }, 120));
  EXPECT_EQ(session()->state(), SessionState::START) << "the clicks started no level";
}

TEST_F(PlayerFeedbackInWindowTest, AfterAFallTheCardSaysHowFarTheBrushGot) {
  engine_->Register<autoplay::Autoplayer>().Configure({.aimOffset = 3, .levels = 1});
  auto* card = MenuOf<game::EndGameMenu>();
  ASSERT_TRUE(RunUntil(
      [&] { return FullyShown(*card) && card->continueButton->gameObject()->activeInHierarchy(); },
      3000));
  ASSERT_FALSE(session()->isLevelCompleted);
  Frames(1);
  const platform::FrameImage frame = Capture();
  EXPECT_TRUE(FindInkIn(frame, RectOf(*card->progressText), content::ui::Colors::kPlum, 40).found())
      << card->progressText->text();
  EXPECT_GT(FindInkIn(frame, RectOf(*card->continueLabel), Color::White(), 40).pixels, 200)
      << "TRY AGAIN";
  SaveMoment("lost");
}

// On a phone-sized window the white grade word has a dark rim on every side, where before only
// a shadow fell below and to the right of it.
TEST_F(PlayerFeedbackInWindowTest, TheGradeWordHasADarkRimAllRoundOnAPhoneSizedWindow) {
  platform::DesktopOptions phone = desktoptest::HiddenWindow();
  phone.width = 390;
  phone.height = 844;
  OpenWindow(phone);
  ASSERT_EQ(width(), 390);
  engine_->Register<autoplay::Autoplayer>().Configure({.levels = 1});
  const auto shownGrade = []() -> const engine::Text* {
    const auto* menus = game::MenuManager::Instance()->gameObject();
    for (const auto& child : menus->children()) {
      const auto* grade = child->GetComponent<game::TextMeshFloatingText>();
      if (grade != nullptr && child->activeSelf() && grade->text->text() == "Perfect" &&
          grade->text->alpha() > 0.99f) {
        return grade->text;
      }
    }
    return nullptr;
  };
  ASSERT_TRUE(RunUntil([&] { return shownGrade() != nullptr; }, 3000));
  Frames(8);  // the word has grown a little and the star is on its way
  const engine::Text* grade = shownGrade();
  ASSERT_NE(grade, nullptr);
  const platform::FrameImage frame = Capture();
  const desktoptest::Ink white = FindInkIn(frame, RectOf(*grade), Color::White(), 30);
  ASSERT_TRUE(white.found());
  // Each glyph's first white pixel from the left and from the top has dark pixels just
  // before it: the rim, on the sides that a shadow does not reach.
  const Rect& box = white.box;
  int rows = 0;
  int rimmedRows = 0;
  for (int y = static_cast<int>(box.min.y); y < static_cast<int>(box.max.y); ++y) {
    for (int x = static_cast<int>(box.min.x); x < static_cast<int>(box.max.x); ++x) {
      if (!desktoptest::IsNear(frame.At(x, y), Color::White(), 30)) continue;
      ++rows;
      if (Dark(frame.At(x - 1, y)) || Dark(frame.At(x - 2, y))) ++rimmedRows;
      break;
    }
  }
  int columns = 0;
  int rimmedColumns = 0;
  for (int x = static_cast<int>(box.min.x); x < static_cast<int>(box.max.x); ++x) {
    for (int y = static_cast<int>(box.max.y) - 1; y >= static_cast<int>(box.min.y); --y) {
      if (!desktoptest::IsNear(frame.At(x, y), Color::White(), 30)) continue;
      ++columns;
      if (Dark(frame.At(x, y + 1)) || Dark(frame.At(x, y + 2))) ++rimmedColumns;
      break;
    }
  }
  EXPECT_GT(rows, 8);
  EXPECT_GT(columns, 20);
  EXPECT_GE(rimmedRows, rows * 8 / 10) << "dark on the left of the letters";
  EXPECT_GE(rimmedColumns, columns * 8 / 10) << "dark above the letters";
  // Its size stays: 50 canvas units a line, about 18 px on this window.
  EXPECT_FLOAT_EQ(grade->fontSize(), 50);
  SaveMoment("grade-phone");
}

}  // namespace
