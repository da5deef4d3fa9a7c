#pragma once

#include <memory>

#include "engine/scene/Component.h"
#include "game/business/Analyticsprovider.h"
#include "game/business/ZelAnalytics.h"

namespace game {

// Builds the game's analytics adapter for the SDK chosen in the scene; a child of the
// business facade, which calls Initialize when it is created.
class ZelAnalyticsManager final : public engine::Component {
 public:
  ~ZelAnalyticsManager() override;

  // Set in the scene.
  Analyticsprovider analyticsprovider = Analyticsprovider::Tallis;

  // Makes the adapter that analyticsprovider selects and initialises it; an unknown value
  // (logged) leaves it unset. A second call is logged and changes nothing.
  void Initialize();

  // The adapter, or nullptr. Valid while this manager lives.
  ZelAnalytics* analytics() const { return analytics_.get(); }

 private:
  std::unique_ptr<ZelAnalytics> analytics_;
  bool initialized_ = false;
};

}  // namespace game
