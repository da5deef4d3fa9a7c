/*
 * Assembles the ads and analytics objects detached from the scene, then hands them over to the
 * current one.
 */
#include "content/ui/BusinessBuilder.h"

#include <utility>

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "game/business/ZelAdsManager.h"
#include "game/business/ZelAnalyticsManager.h"
#include "game/business/ZelBusinessManager.h"

namespace content {

std::unique_ptr<engine::GameObject> MakeBusiness() {
  std::unique_ptr<engine::GameObject> root = engine::GameObject::MakeDetached("ZelBusinessManager");
  root->AddComponent<game::ZelBusinessManager>();
  // Both provider choices are set while the tree is still detached, so they are in place before
  // the facade comes to life and reads them.
  root->CreateChild("ZelAnalyticsManager")
      ->AddComponent<game::ZelAnalyticsManager>()
      ->analyticsprovider = game::Analyticsprovider::Tallis;
  root->CreateChild("ZelAdsManager")->AddComponent<game::ZelAdsManager>()->mediatorType =
      game::ZelAdMediatorType::Mediation;
  return root;
}

engine::GameObject* BuildBusiness() { return engine::Scene::Current()->Adopt(MakeBusiness()); }

}  // namespace content
