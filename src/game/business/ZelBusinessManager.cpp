/*
 * Keeps one facade registered and routes the static advert and analytics calls through it. Awake
 * fills the two raw pointers from the child managers; the static calls test them at each use, so a
 * missing manager costs only the advert or the report.
 */
#include "game/business/ZelBusinessManager.h"

#include <utility>

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "game/business/ZelAdsManager.h"
#include "game/business/ZelAnalytics.h"
#include "game/business/ZelAnalyticsManager.h"
#include "game/core/GameStaticsReset.h"

namespace game {

ZelBusinessManager::~ZelBusinessManager() {
  // A rejected second facade is destroyed too; the comparison keeps its end from unregistering the
  // first.
  if (_instance == this) _instance = nullptr;
}

void ZelBusinessManager::ShowAdOrSkip(ZelAdUnitType unitType, ZelAds::AdCallback callback) {
  ZelAds* ads = _instance == nullptr ? nullptr : _instance->ads;
  if (ads != nullptr) {
    ads->ShowAd(unitType, std::move(callback));
    return;
  }
  engine::Log::Warning("ZelBusinessManager: no ads object; going on without an advert");
  // Calling an empty std::function throws, hence the test.
  if (callback) callback(false);
}

namespace {

// `what` becomes the middle of the warning: "level start" gives "no analytics adapter; level start
// not reported".
ZelAnalytics* AnalyticsOrLog(const char* what) {
  ZelBusinessManager* facade = ZelBusinessManager::Instance();
  ZelAnalytics* analytics = facade == nullptr ? nullptr : facade->analytics;
  if (analytics == nullptr) {
    engine::Log::Warning(std::string("ZelBusinessManager: no analytics adapter; ") + what +
                         " not reported");
  }
  return analytics;
}

}  // namespace

void ZelBusinessManager::ReportGameStart(int level) {
  if (ZelAnalytics* analytics = AnalyticsOrLog("level start")) analytics->OnGameStart(level);
}

void ZelBusinessManager::ReportGameEnd(bool isComplete, int level, const std::string& score) {
  if (ZelAnalytics* analytics = AnalyticsOrLog("level end")) {
    analytics->OnGameEnd(isComplete, level, score);
  }
}

void ZelBusinessManager::Awake() {
  if (_instance != nullptr) {
    engine::Log::Warning("ZelBusinessManager already initialized! This object will be destroyed");
    gameObject()->scene()->Destroy(gameObject());
    // Leaves before the managers are initialised, so the rejected object builds no second adapter
    // or ads object.
    return;
  }
  _instance = this;
  // The lambda touches only the static pointer and captures nothing, so it can run after this
  // facade is gone.
  GameStaticsReset::ClearsAtReset([] { _instance = nullptr; });

  if (auto* manager = gameObject()->GetComponentInChildren<ZelAnalyticsManager>(true)) {
    // Must come before the accessor, which returns nullptr until the adapter is built.
    manager->Initialize();
    analytics = manager->analytics();
  } else {
    engine::Log::Error("ZelBusinessManager: no ZelAnalyticsManager on " + gameObject()->name() +
                       " or below; no analytics");
  }
  if (auto* manager = gameObject()->GetComponentInChildren<ZelAdsManager>(true)) {
    manager->Initialize();
    ads = manager->adsMediator();
  } else {
    engine::Log::Error("ZelBusinessManager: no ZelAdsManager on " + gameObject()->name() +
                       " or below; no ads");
  }
  gameObject()->scene()->DontDestroyOnLoad(gameObject());
}

void ZelBusinessManager::OnDestroy() {
  if (_instance == this) _instance = nullptr;
}

}  // namespace game
