#include "game/business/TallisAnalytics.h"

#include "sdk/analytics/Tallis.h"

namespace game {

std::string TallisAnalytics::Stage(int level) { return "level_" + std::to_string(level); }

void TallisAnalytics::Initialize() { sdk::Tallis::Get().Initialize(); }

void TallisAnalytics::OnGameStart(int level) {
  sdk::Tallis::Get().AddProgressionEvent(sdk::ProgressionStatus::Started, kCategory, Stage(level));
}

void TallisAnalytics::OnGameEnd(bool isComplete, int level, const std::string& /*score*/) {
  sdk::Tallis::Get().AddProgressionEvent(
      isComplete ? sdk::ProgressionStatus::Completed : sdk::ProgressionStatus::Failed, kCategory,
      Stage(level));
}

}  // namespace game
