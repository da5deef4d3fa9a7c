#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <variant>

#include "autoplay/Autoplayer.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Text.h"
#include "game/menus/EndGameMenu.h"
#include "game/menus/MenuManager.h"
#include "game/model/GameData.h"
#include "game/model/Progress.h"
#include "game/model/SaveGameFormat.h"
#include "support/AnalyticsLog.h"
#include "support/GameFixture.h"
#include "support/TraceRecorder.h"

namespace {

using testing_support::GameFixture;
using testing_support::TraceRecorder;

constexpr int kLargestBalance = std::numeric_limits<int>::max();

// The highest level the game counts, played twice by the scripted player with a balance close
// to the largest int: every win keeps the player on that level and the coins at the largest
// int, nothing on the way overflows (the sanitizers stop the test if it does), and the save
// the game writes reads back as it was.
TEST(LevelLimitTest, TheHighestLevelIsWonTwiceWithoutOverflowAndSavesReadably) {
  TraceRecorder trace;
  GameFixture game({.seed = 7, .storage = nullptr, .dataPath = ""});
  game::PlayerData& player = *game.data().playerData;
  player.Level = game::kMaxLevel;
  player.SetSoftCurrency(kLargestBalance - 100);
  auto& autoplayer = game.engine().Register<autoplay::Autoplayer>();
  autoplayer.Configure({.levels = 2});
  ASSERT_TRUE(game.RunUntil([&] { return autoplayer.done(); }, 2 * 6000));

  const auto ends = trace.Events("level_end");
  ASSERT_EQ(ends.size(), 2u);
  for (const auto& end : ends) {
    EXPECT_EQ(end["level"], game::kMaxLevel);
    EXPECT_EQ(end["completed"], true) << "the scripted player wins these courses";
    EXPECT_EQ(end["softCurrency"], kLargestBalance);
  }
  EXPECT_EQ(player.Level, game::kMaxLevel);
  EXPECT_EQ(player.softCurrency(), kLargestBalance);

  const auto* endMenu =
      game::MenuManager::Instance()->gameObject()->GetComponentInChildren<game::EndGameMenu>(true);
  ASSERT_NE(endMenu, nullptr);
  EXPECT_EQ(endMenu->startCount->text(), std::to_string(kLargestBalance))
      << "the end menu counted up to the balance itself";

  int completed = 0;
  for (const auto& line : testing_support::ReadAnalyticsLog()) {
    EXPECT_EQ(line["stage"], "level_" + std::to_string(game::kMaxLevel));
    completed += line["status"] == "completed";
  }
  EXPECT_EQ(completed, 2);

  // The game saves after a won level; the text must load as this very player.
  const auto& saved = std::get<std::string>(game.storage()->at("save_game"));
  const game::SaveGameRead read = game::ReadSaveGame(saved);
  ASSERT_NE(read.player, nullptr) << saved;
  EXPECT_TRUE(read.unreadableMembers.empty()) << saved;
  EXPECT_EQ(read.player->Level, game::kMaxLevel);
  EXPECT_EQ(read.player->softCurrency(), kLargestBalance);
}

}  // namespace
