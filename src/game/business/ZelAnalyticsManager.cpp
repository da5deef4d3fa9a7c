/*
 * Turns the provider chosen in the scene into one started analytics adapter, which this manager
 * owns and others reach by raw pointer.
 */
#include "game/business/ZelAnalyticsManager.h"

#include <string>

#include "engine/core/Log.h"
#include "game/business/CorvelAnalytics.h"
#include "game/business/TallisAnalytics.h"
#include "game/business/VantorAnalytics.h"

namespace game {

ZelAnalyticsManager::~ZelAnalyticsManager() = default;

void ZelAnalyticsManager::Initialize() {
  if (initialized_) {
    engine::Log::Warning("ZelAnalyticsManager: already initialized; the adapter stays as it is");
    return;
  }
  // Set before the choice is made, so an attempt that finds no adapter also counts and a later
  // call does not retry.
  initialized_ = true;
  switch (analyticsprovider) {
    case Analyticsprovider::Corvel:
      analytics_ = std::make_unique<CorvelAnalytics>();
      break;
    case Analyticsprovider::Tallis:
      analytics_ = std::make_unique<TallisAnalytics>();
      break;
    case Analyticsprovider::Vantor:
      analytics_ = std::make_unique<VantorAnalytics>();
      break;
  }
  // A value that matches no case above leaves the pointer null and ends here.
  if (analytics_ == nullptr) {
    engine::Log::Error("ZelAnalyticsManager: unknown analytics provider " +
                       std::to_string(static_cast<int>(analyticsprovider)) + "; no analytics");
    return;
  }
  analytics_->Initialize();
}

}  // namespace game
