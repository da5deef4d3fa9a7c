/*
 * Builds a level's course inside the constructor, with static rules for length, slant and
 * multipliers beside it. The steps pass data through the session: CreatePlatform reads the
 * paintboards and stores the end block, and CreateFinishBoard needs both the board count and that
 * block's top. The session's levelLength and the player's level must therefore be set before
 * construction, and the calls cannot change places.
 */
#include "game/session/CourseBuilderController.h"

#include <algorithm>

#include "engine/math/Random.h"
#include "engine/scene/GameObject.h"
#include "game/core/ServiceLocator.h"
#include "game/model/GameData.h"
#include "game/session/Easing.h"
#include "game/session/SessionNames.h"
#include "game/views/ColorService.h"
#include "game/views/ObjectUtils.h"
#include "game/views/PaintboardViewController.h"
#include "game/views/PlatformViewController.h"
#include "game/views/PolishViewController.h"
#include "game/views/RoundblockViewController.h"
#include "game/views/StarboardViewController.h"

namespace game {

float CourseBuilderController::GetLevelLength(int level) {
  // Level 5 gives u = 0.5 and a length of 125; the clamp holds the length at 200 from level 10 on.
  const float u = std::min(static_cast<float>(level) / 10.0f, 1.0f);
  return easing::InOutCubic(50.0f, 200.0f, u);
}

float CourseBuilderController::GetSlantProbability(int level) {
  if (level < 6) return 0.0f;
  // Counted from level 5, so level 6 gives u = 0.1 and a chance of about 0.001, level 10 gives
  // 0.275, and level 15 and above stay just under 0.55.
  const float u = std::min(static_cast<float>(level - 5) / 10.0f, 1.0f);
  return easing::InOutExpo(0.0f, 0.55f, u);
}

int CourseBuilderController::TopMultiplier(int boards) {
  // This is what the 5 * i - 15 rule in Multiplier gives for the top index, boards - 1. The steps
  // below lift it to a rounder number: 10 boards give a = 30 and so 50.
  const int a = 5 * boards - 20;
  if (a < 5) return 10;
  if (a < 45) return 50;
  if (a < 100) return 100;
  // a is a multiple of 5, so 490 is the last value to give 500; 103 boards make a = 495 and give
  // 1000.
  if (a <= 494) return 500;
  if (a <= 1000) return 1000;
  return a;
}

int CourseBuilderController::Multiplier(int i, int n) {
  // Tested first so that the top board gets its special value even in a short stack. With n = 7
  // the boards carry 1, 2, 3, 4, 5, 10 and 50.
  if (i == n - 1) return TopMultiplier(n);
  return i <= 4 ? i + 1 : 5 * i - 15;
}

CourseBuilderController::CourseBuilderController(GameData& gameData) : gameData_(gameData) {
  AdjustSpeed();
  SetupPath();
  CreatePlatform();
  CreateFinishBoard();
}

void CourseBuilderController::AdjustSpeed() {
  const int level = gameData_.playerData->Level;
  // Up to level 20 the configured speed is left alone. Above it the curve starts slowly: level 25
  // gives about 8.27, and level 30 and later give 10.
  if (level <= 20) return;
  const float u = std::min(static_cast<float>(level - 20) / 10.0f, 1.0f);
  gameData_.configData->playerSpeed = easing::InCirc(8.0f, 10.0f, u);
}

void CourseBuilderController::SetupPath() {
  const ConfigData& config = *gameData_.configData;
  const float length = gameData_.sessionData->levelLength;
  const float p = GetSlantProbability(gameData_.playerData->Level);
  if (length <= 0) return;

  const bool finger = config.useSingleFinger;
  const float y0 = finger ? -0.5f : -2.5f;
  const float scale = finger ? 1.0f : config.handScale;
  const float minX = finger ? -1.2f : -0.25f;
  const float maxX = finger ? 1.6f : 0.1f;
  const float boardLength = config.boardLengthToScaleRatio;

  // The draws happen in exactly this order per board: the gap; the sideways place from the
  // third board on; the slant test from the sixth on; the slant angle only when it passes.
  float s = 0;
  // The length test comes after the placement, so a positive length yields at least one board, and
  // the last one may reach past the length.
  for (int i = 1;; ++i) {
    const float r = engine::Random::Range(7.0f, 8.0f);
    const float x = i <= 2 ? 0.0f : engine::Random::Range(minX, maxX);
    float yaw = config.reverseHand ? 180.0f : 0.0f;
    if (i >= 6 && engine::Random::Range(0.0f, 1.0f) < p)
      yaw += engine::Random::Range(-20.0f, 20.0f);
    // s is the near edge of the board, so its centre lies half a board length further on.
    ObjectUtils::CreatePaintboard({x, y0, s + boardLength / 2.0f}, {scale, scale, scale},
                                  {0, yaw, 0});
    // The next board starts after this one plus its gap of 7 to 8 units.
    s += boardLength + r;
    if (s >= length) break;
  }
}

void CourseBuilderController::CreatePlatform() {
  const ConfigData& config = *gameData_.configData;
  SessionData& session = *gameData_.sessionData;
  const auto& boards = session.paintboards;
  for (std::size_t k = 0; k < boards.size(); ++k) {
    const PaintboardViewController& board = *boards[k];
    // The last board has no successor to measure to, so its block gets this fixed length.
    float gap = 10.0f;
    if (k + 1 < boards.size()) {
      const PaintboardViewController& next = *boards[k + 1];
      // Measures from the far end of this board to the near end of the next. The 180 degree turn
      // under reverseHand swaps which of front and back is the far end.
      gap = config.reverseHand ? next.front->position().z - board.back->position().z
                               : next.back->position().z - board.front->position().z;
    }
    const float f = board.front->position().z;
    const float z = config.reverseHand ? f - gap / 2.0f : f + gap / 2.0f;
    engine::GameObject* block = ObjectUtils::CreateObject(
        {0, config.platformYPos, z}, {config.platformWidth, config.platformHeight, gap}, {0, 0, 0},
        kPlatformBlockKey);
    session.platforms.push_back(block->GetComponent<PlatformViewController>());
  }

  const PaintboardViewController& last = *boards.back();
  // In the forward case the 10 steps over the last board's platform block.
  const float endZ =
      config.reverseHand ? last.back->position().z + 8.0f : last.front->position().z + 10.0f + 8.0f;
  engine::GameObject* endBlock =
      ObjectUtils::CreateObject({0, 0.5f - config.platformHeight, endZ},
                                {8, config.platformHeight, 8}, {0, 0, 0}, kEndblockKey);
  session.roundBlock = endBlock->GetComponent<RoundblockViewController>();
  engine::GameObject* container =
      ObjectUtils::CreateObject({0, -0.65f, endZ}, {60, 70, 60}, {-90, 90, 0}, kPolishContainerKey);
  session.finalPolishContainer = container->GetComponent<PolishViewController>();
}

void CourseBuilderController::CreateFinishBoard() {
  SessionData& session = *gameData_.sessionData;
  const int n = static_cast<int>(session.paintboards.size());
  const engine::Vec3 p = session.roundBlock->topPosition->position();
  ColorService& colors = ServiceLocator::GetService<ColorService>();
  for (int i = 0; i < n; ++i) {
    // One finish board per paintboard, 2 units apart, starting 1 above the end block's top: i = 3
    // sits 7 above it.
    engine::GameObject* object = ObjectUtils::CreateObject(
        {p.x, p.y + 1.0f + 2.0f * static_cast<float>(i), p.z}, {1, 1, 1}, {0, 0, 0}, kStarBoardKey);
    StarboardViewController* board = object->GetComponent<StarboardViewController>();
    session.starboards.push_back(board);
    board->SetColor(colors.GetRandomColor());
    board->SetMultiplier(Multiplier(i, n));
  }
}

}  // namespace game
