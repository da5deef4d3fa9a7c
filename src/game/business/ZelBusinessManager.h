#pragma once

#include <string>

#include "engine/scene/Component.h"
#include "game/business/ZelAdUnitType.h"
#include "game/business/ZelAds.h"

namespace game {

class ZelAnalytics;

// The one way from the game to advertising and analytics: a scene component that lives for
// the whole run (it survives scene loads) and, when it is created, has its two child managers
// build the analytics adapter and the ads object. A second facade is destroyed with a warning
// and changes nothing.
class ZelBusinessManager final : public engine::Component {
 public:
  ~ZelBusinessManager() override;

  // The registered facade, or nullptr. Valid until that facade is destroyed.
  static ZelBusinessManager* Instance() { return _instance; }

  // Asks the registered facade's ads object for an advert. With no facade or no ads object
  // (logged) the callback runs at once with false, as for an advert that cannot be shown.
  static void ShowAdOrSkip(ZelAdUnitType unitType, ZelAds::AdCallback callback);
  // Reports a level's start or end to the registered facade's analytics adapter. With no
  // facade or no adapter (logged) nothing is reported and the level goes on.
  static void ReportGameStart(int level);
  static void ReportGameEnd(bool isComplete, int level, const std::string& score);

  // In this order: a second facade logs "ZelBusinessManager already initialized! This object
  // will be destroyed", destroys its object and stops; the first registers itself, initialises
  // the analytics manager and the ads manager found on its object or below (inactive ones
  // included), copies what they built and marks its object to survive scene loads.
  void Awake() override;
  void OnDestroy() override;

  // Owned by the child managers; valid while the facade lives. Either is nullptr when its
  // manager is missing or could not build it.
  ZelAnalytics* analytics = nullptr;
  ZelAds* ads = nullptr;

 private:
  static inline ZelBusinessManager* _instance = nullptr;
};

}  // namespace game
