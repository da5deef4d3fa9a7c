/*
 * Forwards level starts and ends to the engine's Tallis service, looked up on each call, so the
 * adapter holds no state. Both events build their stage through Stage(), which keeps a level's
 * start and end under the same name.
 */
#include "game/business/TallisAnalytics.h"

#include "engine/app/Engine.h"
#include "sdk/analytics/Tallis.h"

namespace game {

std::string TallisAnalytics::Stage(int level) { return "level_" + std::to_string(level); }

void TallisAnalytics::Initialize() { engine::Engine::Get<sdk::Tallis>().Initialize(); }

void TallisAnalytics::OnGameStart(int level) {
  engine::Engine::Get<sdk::Tallis>().AddProgressionEvent(sdk::ProgressionStatus::Started, kCategory,
                                                         Stage(level));
}

// (true, 4) sends Completed for "level_4"; (false, 4) sends Failed for it.
void TallisAnalytics::OnGameEnd(bool isComplete, int level, const std::string& /*score*/) {
  engine::Engine::Get<sdk::Tallis>().AddProgressionEvent(
      isComplete ? sdk::ProgressionStatus::Completed : sdk::ProgressionStatus::Failed, kCategory,
      Stage(level));
}

}  // namespace game
