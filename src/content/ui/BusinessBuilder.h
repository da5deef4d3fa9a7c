#pragma once

#include <memory>

namespace engine {
class GameObject;
}

namespace content {

// The ads and analytics facade, not yet in the scene: a "ZelBusinessManager" object with the
// facade and two children, "ZelAnalyticsManager" (the Tallis adapter) and "ZelAdsManager"
// (the Mediation mediator). The facade builds both when it comes to life, so the ad settings
// asset should be registered by then.
std::unique_ptr<engine::GameObject> MakeBusiness();

// MakeBusiness brought to life as a new root of the current scene; valid until destroyed.
engine::GameObject* BuildBusiness();

}  // namespace content
