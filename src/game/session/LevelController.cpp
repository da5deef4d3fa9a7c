/*
 * Prepares one level entirely in the constructor, since Execute and Destroy do nothing. The
 * player's level number sets only the course length and the log line, as the root object is always
 * created with 1. The config, player and session data must exist beforehand, because the
 * constructor reads them all.
 */
#include "game/session/LevelController.h"

#include <string>

#include "game/core/Dbg.h"
#include "game/core/LogColor.h"
#include "game/model/GameData.h"
#include "game/session/CourseBuilderController.h"
#include "game/views/ObjectUtils.h"

namespace game {

// With 50 levels and 5 tutorials, level 50 gives 50 and level 51 wraps to 6; level 3 gives 5 +
// (-3) + 1 = 3.
int LevelController::LayoutNumber(int level, int maxLevelCount, int tutorialLevelCount) {
  const int span = maxLevelCount - tutorialLevelCount;
  if (span == 0) return level;
  // C++'s % truncates like the layout rule asks.
  return tutorialLevelCount + ((level - tutorialLevelCount - 1) % span) + 1;
}

LevelController::LevelController(GameData& gameData)
    : gameData_(gameData),
      maxLevelCount_(gameData.configData->maxLevelCount),
      tutorialLevelCount_(gameData.configData->tutorialLevelCount) {
  Dbg::Log("Initialize LevelController");
  const int level = gameData_.playerData->Level;

  ObjectUtils::CreateLevel(1);

  std::string line = "Initialize Level Controller => Crated Level: " + std::to_string(level);
  if (level > maxLevelCount_) {
    line += " temp: " + std::to_string(LayoutNumber(level, maxLevelCount_, tutorialLevelCount_));
  }
  Dbg::Log(line, LogColor::DEEP_SKY_BLUE);

  gameData_.playerData->SetLevelProgress(0);
  SessionData& session = *gameData_.sessionData;
  session.levelLength = CourseBuilderController::GetLevelLength(level);
  session.startPos = {0, 0.1f, 0};
  ObjectUtils::CreatePlayer({0, 0.1f, 0}, {1, 1, 1}, {0, 0, 0});
}

}  // namespace game
