#include "game/session/PerfectController.h"

#include <algorithm>

#include "engine/app/Engine.h"
#include "engine/core/Assert.h"
#include "engine/paint/ChangeCounter.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/TweenSystem.h"
#include "engine/tween/Tweens.h"
#include "game/core/ServiceLocator.h"
#include "game/core/Trace.h"
#include "game/model/GameData.h"
#include "game/services/FloatingText.h"
#include "game/services/HapticService.h"
#include "game/session/Main.h"
#include "game/session/SessionNames.h"
#include "game/views/ObjectUtils.h"
#include "game/views/PaintboardViewController.h"
#include "game/views/PlayerViewController.h"
#include "game/views/StarViewController.h"

namespace game {

PerfectController::PerfectController(GameData& gameData) : gameData_(gameData) {
  // One star per board at most: neither list grows while the level is played.
  const std::size_t boards = gameData_.sessionData->paintboards.size();
  starredBoards_.reserve(boards);
  gameData_.sessionData->stars.reserve(boards);
  // Each star flies with a sequence of three tweens, and its board's rating floats up with
  // two more: room for them all, made now rather than during the grades.
  engine::Engine::Get<engine::TweenSystem>().Reserve(static_cast<int>(boards) * 5 + 32,
                                                     static_cast<int>(boards) + 8);
}

float PerfectController::Score(int total, int count) {
  return static_cast<float>(total - count) / 10000.0f * 100.0f;
}

std::string PerfectController::Rating(float x, float perfectThreshold) {
  if (x > 70.0f && x <= 80.0f) return "Good";
  if (x > 80.0f && x < perfectThreshold) return "Great";
  if (x >= perfectThreshold) return "Perfect";
  return "";
}

void PerfectController::Execute() {
  SessionData& session = *gameData_.sessionData;
  if (session.state() != SessionState::PLAY || !session.checkForPerfectScore) return;
  session.checkForPerfectScore = false;
  GH_ASSERT(session.lastboard != nullptr,
            "PerfectController: a perfect check with no board painted");
  // quiet: a board whose paintable nail could not be made (that was logged) has no counter
  if (session.lastboard->paintCounter() == nullptr) return;

  const engine::ChangeCounter& counter = *session.lastboard->paintCounter();
  const ConfigData& config = *gameData_.configData;
  const float x = Score(counter.total(), counter.count());
  const std::string rating = Rating(x, config.perfectThreshold);

  PlayerViewController& brush = *session.player;
  const engine::Vec3 at = brush.transform().position();
  // The text goes up even when it is empty.
  ServiceLocator::GetService<FloatingText>().Create(rating, 1.0f, at + engine::Vec3{0, 350, 0},
                                                    {1, 1, 1}, {0, 100, 0}, engine::Color::White(),
                                                    50);
  if (Trace::enabled()) {
    const auto& boards = session.paintboards;
    const auto it = std::find(boards.begin(), boards.end(), session.lastboard);
    Trace::Emit("grade", {{"board", it - boards.begin()}, {"score", x}, {"rating", rating}});
  }
  // Only a nail rated "Perfect" earns a star: with a lowered threshold a score in (70, 80]
  // still reads "Good". One star per board: the finish stacks one board per board of the course.
  if (rating != "Perfect") return;
  const PaintboardViewController* board = session.lastboard;
  if (std::find(starredBoards_.begin(), starredBoards_.end(), board) != starredBoards_.end()) {
    return;
  }
  starredBoards_.push_back(board);

  ServiceLocator::GetService<HapticService>().DoHaptic(engine::HapticType::Success);
  engine::GameObject* object =
      ObjectUtils::CreateObject(at + engine::Vec3{0, 1.5f, 0}, {1, 1, 1}, {0, 0, 0}, kStarKey);
  StarViewController* star = object->GetComponent<StarViewController>();
  session.stars.push_back(star);
  const int slot = static_cast<int>(session.stars.size()) - 1;
  if (Trace::enabled()) Trace::Emit("star", {{"index", slot}});
  GameData* data = &gameData_;
  // One word of capture, which the callback holds without a heap block; the tuning it reads
  // stays as it is while the level runs. The star arrives 0.83 s later; by then its level may
  // have ended (the guard has expired).
  star->FlyToCap(slot, Main::CurrentLevelGuard(), [data] {
    if (!data->sessionData) return;  // quiet: the level is being torn down
    engine::Transform& cap = *data->sessionData->player->cap;
    if (data->configData->brushTilt) {
      engine::tween::LocalAxisRotate(cap, {0, 0, 1}, 36.0f, 0.33f);
    } else {
      engine::Vec3 angles = cap.localEulerAngles();
      angles.y = static_cast<float>(data->sessionData->stars.size() - 1) * 36.0f;
      engine::tween::LocalRotate(cap, angles, 0.33f);
    }
  });
}

}  // namespace game
