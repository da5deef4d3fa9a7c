/*
 * Sets up the ads object in one pass: the settings asset gives the tuning, the key and the
 * first-launch quiet time, and a stored preference decides which quiet time applies. The key and
 * quiet time are set before the ads object's own Initialize, which hands the key to the SDK
 * straight away.
 */
#include "game/business/ZelAdsManager.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/prefs/Prefs.h"
#include "engine/scene/Resources.h"
#include "game/business/ZelAdSettings.h"
#include "game/business/ZelMediationAdProvider.h"

namespace game {

ZelAdsManager::~ZelAdsManager() = default;

void ZelAdsManager::Initialize() {
  if (initialized_) {
    engine::Log::Warning("ZelAdsManager: already initialized; the ads object stays as it is");
    return;
  }
  initialized_ = true;

  // Declared at function level because `settings` may point at it until the end; the provider
  // copies the values it needs.
  ZelAdSettings fallback;
  const ZelAdSettings* settings = engine::Resources::Load<ZelAdSettings>(kSettingsPath);
  if (settings == nullptr) {
    engine::Log::Error("ZelAdsManager: no \"" + std::string(kSettingsPath) +
                       "\" asset is registered; using the built-in ad settings");
    settings = &fallback;
  }

  if (mediatorType == ZelAdMediatorType::Mediation) {
    adsMediator_ = std::make_unique<ZelMediationAdProvider>(*settings);
  }
  if (adsMediator_ == nullptr) {
    engine::Log::Error("ZelAdsManager: unknown mediator type " +
                       std::to_string(static_cast<int>(mediatorType)) + "; no ads object");
    return;
  }

  // Reached only with an ads object, so an unknown mediator type leaves the first-launch mark
  // unspent.
  if (engine::Prefs::GetInt(kFirstLaunchKey, 1) == 1) {
    engine::Prefs::SetInt(kFirstLaunchKey, 0);
    adsMediator_->adFreeDuration = settings->firstLaunchNoAdDurationInSeconds;
  } else {
    adsMediator_->adFreeDuration = kLaterLaunchAdFreeSeconds;
  }
  adsMediator_->appkey = settings->androidAdAppKey;
  adsMediator_->Initialize();
}

}  // namespace game
