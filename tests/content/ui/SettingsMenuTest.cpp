// The settings popup on the game's own canvas, the whole game headless and driven by taps on
// its buttons: the vibration and sound switches, starting over from the main menu and from
// the pause menu, the back key, and what the card after a level and the HUD at the finish
// show.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "autoplay/Autoplayer.h"
#include "content/ui/UiKit.h"
#include "engine/input/BackKey.h"
#include "engine/input/TouchInput.h"
#include "engine/prefs/Prefs.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/GameDataService.h"
#include "game/core/ServiceLocator.h"
#include "game/menus/EndGameMenu.h"
#include "game/menus/InGameMenu.h"
#include "game/menus/MainMenu.h"
#include "game/menus/MenuManager.h"
#include "game/menus/PauseMenu.h"
#include "game/menus/SettingsMenu.h"
#include "game/model/GameData.h"
#include "game/model/SaveGameFormat.h"
#include "game/services/AudioService.h"
#include "game/services/HapticService.h"
#include "sdk/mediation/MediationAgent.h"
#include "support/GameFixture.h"
#include "support/HapticsRecorder.h"

namespace {

using game::SessionState;
using game::SettingsMenu;
using testing_support::GameFixture;

template <typename T>
T* MenuOf() {
  return game::MenuManager::Instance()->gameObject()->GetComponentInChildren<T>(true);
}

game::IMenu* Top() { return game::MenuManager::Instance()->GetActiveMenu(); }

// On top of the stack and done fading in: its buttons take taps.
template <typename T>
bool Up() {
  T* menu = MenuOf<T>();
  return Top() == menu &&
         menu->gameObject()->template GetComponent<engine::CanvasGroup>()->interactable();
}

class SettingsMenuTest : public testing::Test {
 protected:
  void SetUp() override {
    sdk::MediationAgent::SetAdsDisabled(true);  // no advert between a button and what it does
    NewGame();
  }
  void TearDown() override {
    game_.reset();
    sdk::MediationAgent::SetAdsDisabled(false);
  }

  // The game started (again), on a new device or on `storage`'s; its first level built.
  void NewGame(std::shared_ptr<engine::PrefsEntries> storage = nullptr) {
    game_.reset();  // one engine at a time
    GameFixture::Options options;
    options.storage = std::move(storage);
    game_ = std::make_unique<GameFixture>(options);
    ASSERT_TRUE(game_->RunUntilLevelReady());
  }
  GameFixture& game() { return *game_; }

  template <typename T>
  void WaitFor(const char* what) {
    ASSERT_TRUE(game().RunUntil([] { return Up<T>(); }, 120)) << what << " never came up";
  }
  // A finger's tap on the button, handled in the next frame.
  void Tap(const engine::Button* button) {
    ASSERT_NE(button, nullptr);
    ASSERT_TRUE(engine::TouchInput::ClickButton(*button));
    game().Frame();
  }
  void Back() {
    engine::BackKey::InjectPress();
    game().Frame();
  }
  void OpenFromMainMenu() {
    WaitFor<game::MainMenu>("the main menu");
    Tap(MenuOf<game::MainMenu>()->settingsButton);
    WaitFor<SettingsMenu>("the settings");
  }
  void StartPlaying() {
    game().TouchDown();
    game().Frames(20);
    game().TouchUp();
    game().Frame();
    ASSERT_EQ(game().session()->state(), SessionState::PLAY);
  }
  // Lets the scripted player play one level; the largest number of stars it had.
  int PlayOneLevel(float aimOffset = 0) {
    auto& player = game().engine().Register<autoplay::Autoplayer>();
    player.Configure({.aimOffset = aimOffset, .levels = 1});
    int stars = 0;
    EXPECT_TRUE(game().RunUntil(
        [&] {
          if (game().session() != nullptr) {
            stars = std::max(stars, static_cast<int>(game().session()->stars.size()));
          }
          return player.done();
        },
        6000));
    return stars;
  }
  SettingsMenu& settings() { return *MenuOf<SettingsMenu>(); }
  game::PlayerData& player() { return *game().data().playerData; }
  // The player as the preferences hold it.
  game::SaveGameRead Saved() {
    return game::ReadSaveGame(engine::Prefs::GetString(game::GameDataService::kSaveGameKey));
  }

  std::unique_ptr<GameFixture> game_;
};

TEST_F(SettingsMenuTest, WithVibrationSwitchedOffAPerfectNailVibratesNothing) {
  for (const bool off : {false, true}) {
    SCOPED_TRACE(off ? "switched off" : "left on");
    NewGame();  // each case a new game on a new device
    testing_support::HapticsRecorder haptics;
    if (off) {
      OpenFromMainMenu();
      EXPECT_EQ(settings().vibrationLabel->text(), SettingsMenu::kVibrationOn) << "on by default";
      Tap(settings().vibrationButton);
      EXPECT_EQ(settings().vibrationLabel->text(), SettingsMenu::kVibrationOff);
      EXPECT_EQ(engine::Prefs::GetString(game::HapticService::PERSISTENCY__VIBRATION_MUTED),
                "true");
      Tap(settings().closeButton);
      WaitFor<game::MainMenu>("the main menu, once the settings closed");
    }
    const int stars = PlayOneLevel();
    ASSERT_GT(stars, 0) << "the level had perfect nails";
    if (off) {
      EXPECT_TRUE(haptics.played().empty()) << haptics.names().size() << " patterns played";
    } else {
      EXPECT_EQ(haptics.Count(engine::HapticType::Success), stars);
    }
  }
}

TEST_F(SettingsMenuTest, TheSoundSwitchMutesAndUnmutesMusicAndEffectsTogether) {
  OpenFromMainMenu();
  auto& audio = game::ServiceLocator::GetService<game::AudioService>();
  EXPECT_EQ(settings().soundLabel->text(), SettingsMenu::kSoundOn);
  Tap(settings().soundButton);
  EXPECT_EQ(settings().soundLabel->text(), SettingsMenu::kSoundOff);
  EXPECT_TRUE(audio.IsMusicMuted());
  EXPECT_TRUE(audio.IsEffectsMuted());
  EXPECT_EQ(engine::Prefs::GetString(game::AudioService::PERSISTENCY__MUSIC_MUTED), "true");
  EXPECT_EQ(engine::Prefs::GetString(game::AudioService::PERSISTENCY__EFFECTS_MUTED), "true");
  Tap(settings().soundButton);
  EXPECT_FALSE(audio.IsMusicMuted());
  EXPECT_FALSE(audio.IsEffectsMuted());
  EXPECT_EQ(engine::Prefs::GetString(game::AudioService::PERSISTENCY__EFFECTS_MUTED), "false");

  // Only one of the two muted (as an older store may hold): sound counts as on, and the
  // switch mutes both.
  audio.MuteMusic(true);
  Back();
  OpenFromMainMenu();
  EXPECT_EQ(settings().soundLabel->text(), SettingsMenu::kSoundOn);
  Tap(settings().soundButton);
  EXPECT_TRUE(audio.IsMusicMuted() && audio.IsEffectsMuted());
}

TEST_F(SettingsMenuTest, TheBackKeyLeavesTheQuestionThenClosesAndATapBesideTheCardStartsNothing) {
  OpenFromMainMenu();
  game().TouchDown();  // on the veil, in the middle of the play area
  game().Frames(10);
  game().TouchUp();
  game().Frames(10);
  EXPECT_EQ(game().session()->state(), SessionState::START) << "the veil takes the tap";

  Tap(settings().resetButton);
  EXPECT_TRUE(settings().asking());
  EXPECT_FALSE(settings().resetButton->gameObject()->activeInHierarchy());
  Back();
  EXPECT_FALSE(settings().asking()) << "back to the switches, nothing reset";
  EXPECT_EQ(Top(), &settings());
  Back();
  EXPECT_NE(Top(), &settings());
  WaitFor<game::MainMenu>("the main menu");
  Back();
  EXPECT_EQ(Top(), MenuOf<game::MainMenu>()) << "the back key does not open the settings";
}

TEST_F(SettingsMenuTest, StartingOverFromTheMainMenuBuildsLevel1WithNoCoinsAndKeepsTheSwitches) {
  player().SetLevel(5);
  player().SetSoftCurrency(800);
  game::ServiceLocator::GetService<game::HapticService>().MuteVibration(true);
  OpenFromMainMenu();
  Tap(settings().resetButton);
  EXPECT_EQ(player().Level, 5) << "asking changes nothing";
  Tap(settings().confirmResetButton);

  EXPECT_EQ(player().Level, 1);
  EXPECT_EQ(player().softCurrency(), 0);
  const game::SaveGameRead saved = Saved();
  ASSERT_NE(saved.player, nullptr);
  EXPECT_EQ(saved.player->Level, 1) << "saved at once";
  EXPECT_EQ(saved.player->softCurrency(), 0);
  EXPECT_TRUE(game().storage()->count("save_game")) << "written through to the device";

  // The level built for level 5 goes; the next one is level 1.
  ASSERT_TRUE(game().RunUntil(
      [&] {
        return game().session() != nullptr && game().session()->state() == SessionState::START &&
               game().session()->paintboards.size() > 0;
      },
      30));
  game().Frames(30);
  auto* main = MenuOf<game::MainMenu>();
  EXPECT_EQ(Top(), main);
  EXPECT_EQ(main->levelText->text(), "Level 1");
  EXPECT_EQ(main->currencyText->text(), "0");
  EXPECT_TRUE(game::ServiceLocator::GetService<game::HapticService>().IsVibrationMuted());

  // The store still opens: the game started again on the same device is the new player.
  NewGame(game().storage());
  EXPECT_EQ(player().Level, 1);
  EXPECT_EQ(player().softCurrency(), 0);
  EXPECT_EQ(engine::Prefs::GetString(game::HapticService::PERSISTENCY__VIBRATION_MUTED), "true");
}

TEST_F(SettingsMenuTest, StartingOverDropsWhatANewerGameKeptInTheSaveToo) {
  // A save written by a newer game: what this one does not know is kept as long as the player
  // plays on, and goes with the rest when the player starts over.
  auto storage = std::make_shared<engine::PrefsEntries>();
  (*storage)["save_game"] =
      std::string(R"({"Level":6,"level":6,"softCurrency":300,"skins":[1,2]})");
  NewGame(storage);
  ASSERT_EQ(player().Level, 6);
  OpenFromMainMenu();
  Tap(settings().resetButton);
  Tap(settings().confirmResetButton);
  const std::string saved = engine::Prefs::GetString(game::GameDataService::kSaveGameKey);
  EXPECT_EQ(saved.find("skins"), std::string::npos) << saved;
  EXPECT_EQ(Saved().player->Level, 1);
}

TEST_F(SettingsMenuTest, StartingOverFromThePauseMenuGivesTheLevelUpAndGoesHome) {
  player().SetLevel(3);
  player().SetSoftCurrency(120);
  StartPlaying();
  Back();  // the HUD's pause
  WaitFor<game::PauseMenu>("the pause menu");
  Tap(MenuOf<game::PauseMenu>()->settingsButton);
  WaitFor<SettingsMenu>("the settings over the pause menu");
  EXPECT_TRUE(game().session()->isPaused) << "still paused under the settings";
  Back();
  WaitFor<game::PauseMenu>("the pause menu again");

  Tap(MenuOf<game::PauseMenu>()->settingsButton);
  WaitFor<SettingsMenu>("the settings again");
  Tap(settings().resetButton);
  Tap(settings().confirmResetButton);
  EXPECT_EQ(Top(), MenuOf<game::MainMenu>()) << "home, as the pause menu's home button goes";
  ASSERT_TRUE(game().RunUntil(
      [&] {
        return game().session() != nullptr && game().session()->state() == SessionState::START &&
               !game().session()->isPaused;
      },
      30));
  EXPECT_EQ(player().Level, 1);
  EXPECT_EQ(player().softCurrency(), 0);
  game().Frames(30);
  StartPlaying();
  EXPECT_EQ(Top(), MenuOf<game::InGameMenu>()) << "the new level plays";
}

TEST_F(SettingsMenuTest, AfterAFallTheCardSaysTryAgainAndHowFarTheBrushGot) {
  struct Case {
    float aimOffset;
    bool won;
  };
  for (const Case c : {Case{0, true}, Case{3, false}}) {
    SCOPED_TRACE(c.won ? "won" : "lost");
    NewGame();
    auto& autoplayer = game().engine().Register<autoplay::Autoplayer>();
    autoplayer.Configure({.aimOffset = c.aimOffset, .levels = 1});
    ASSERT_TRUE(game().RunUntilState(SessionState::END_ANIMATION, 6000));
    ASSERT_EQ(game().session()->isLevelCompleted, c.won);
    const game::SessionData& s = *game().session();
    const int reached = game::EndGameMenu::NailsReached(s);
    game().Frames(2);
    auto* card = MenuOf<game::EndGameMenu>();
    ASSERT_EQ(Top(), card);
    EXPECT_EQ(content::ui::LabelOf(*card->continueButton)->text(),
              c.won ? "CONTINUE" : "TRY AGAIN");
    EXPECT_EQ(card->progressText->gameObject()->activeSelf(), !c.won);
    if (!c.won) {
      EXPECT_GE(reached, 1);
      EXPECT_LT(reached, static_cast<int>(s.paintboards.size()));
      EXPECT_EQ(card->progressText->text(),
                std::to_string(reached) + " / " + std::to_string(s.paintboards.size()) + " nails");
    }
    // The button goes on as it always did: the same level after a fall, the next after a win.
    const int level = player().Level;
    ASSERT_TRUE(game().RunUntil([&] { return autoplayer.done(); }, 2000));
    EXPECT_EQ(player().Level, c.won ? level + 1 : level);
  }
}

TEST_F(SettingsMenuTest, TheHudFadesOutOnceTheBrushHasLeftTheLastFinger) {
  auto& autoplayer = game().engine().Register<autoplay::Autoplayer>();
  autoplayer.Configure({.levels = 1});
  const auto* hud = MenuOf<game::InGameMenu>();
  const auto hudAlpha = [hud] {
    return engine::CanvasGroup::EffectiveAlpha(*hud->progressBar->gameObject());
  };
  ASSERT_TRUE(game().RunUntilState(SessionState::PLAY, 60));
  game().Frames(60);
  EXPECT_FLOAT_EQ(hudAlpha(), 1) << "in view during play";
  ASSERT_TRUE(game().RunUntil([&] { return game().session()->isFinalJump; }, 6000));
  EXPECT_GT(hudAlpha(), 0.9f) << "still in view as the jump begins";
  game().Frames(30);  // half a second: the brush is on its way down into the bottle
  EXPECT_FLOAT_EQ(hudAlpha(), 0) << "the finish boards are in view";
  ASSERT_EQ(game().session()->state(), SessionState::PLAY) << "well before the end card";

  // The next level's HUD is whole again.
  ASSERT_TRUE(game().RunUntil([&] { return autoplayer.done(); }, 2000));
  WaitFor<game::MainMenu>("the main menu before the next level");
  StartPlaying();
  game().Frames(30);
  EXPECT_FLOAT_EQ(hudAlpha(), 1);
}

}  // namespace
