#pragma once

#include <memory>
#include <string_view>

#include "engine/scene/Component.h"
#include "game/business/ZelAdMediatorType.h"
#include "game/business/ZelAds.h"

namespace game {

// Builds the game's ads object for the mediator chosen in the scene; a child of the business
// facade, which calls Initialize when it is created.
class ZelAdsManager final : public engine::Component {
 public:
  static constexpr std::string_view kSettingsPath = "ZelAdSettings";
  // In the preferences store: absent or 1 until the first launch has started, 0 afterwards.
  static constexpr std::string_view kFirstLaunchKey = "FIRSTLAUNCH";
  // Seconds of real time without interstitials at the start of every launch after the first.
  static constexpr float kLaterLaunchAdFreeSeconds = 30;

  ~ZelAdsManager() override;

  // Set in the scene.
  ZelAdMediatorType mediatorType = ZelAdMediatorType::Mediation;

  // In this order: loads the ad settings (built-in ones, logged, when the asset is missing);
  // makes the mediator's ads object; sets its ad-free time (the settings' first-launch time on
  // the first launch, which it marks in the preferences, else 30 s); gives it the Android
  // application key; initialises it. A second call is logged and changes nothing.
  void Initialize();

  // The ads object, or nullptr before Initialize or for an unknown mediator. Valid while this
  // manager lives.
  ZelAds* adsMediator() const { return adsMediator_.get(); }

 private:
  std::unique_ptr<ZelAds> adsMediator_;
  bool initialized_ = false;
};

}  // namespace game
