#pragma once

#include <functional>

#include "engine/core/Expiry.h"
#include "engine/scene/Component.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

namespace sdk {

// The full-screen house advert that the mediation stand-in shows for an interstitial or a
// rewarded video: a root object with its own canvas, drawn above every menu, whose backdrop
// catches every pointer so nothing under it is touched while it is up. Its close button waits
// hidden until the agent brings it up; a countdown shows the seconds until then (or, without
// a window, until the advert closes itself).
class HouseAdOverlay final : public engine::Component {
 public:
  enum class Kind { Interstitial, RewardedVideo };

  // Above the game's menus (sorting order 0) and the banner.
  static constexpr int kSortingOrder = 30000;

  // Builds the overlay as a new live root object that survives scene loads. `onClose` runs
  // when its close button is clicked. The component is valid until its object is destroyed.
  static HouseAdOverlay* Open(Kind kind, std::function<void()> onClose);

  Kind kind() const { return kind_; }
  // "Close in 3" / "Closes in 3"; a negative count hides the countdown.
  void SetSecondsLeft(int seconds, bool closesItself);
  void ShowCloseButton();
  // The close button once it is up, else nullptr. Valid while the overlay lives.
  engine::Button* closeButton() const { return closeShown_ ? closeButton_ : nullptr; }
  // Expires when the overlay is destroyed, by whoever does it.
  engine::Expiry Guard() const { return life_.Guard(); }

 private:
  Kind kind_ = Kind::Interstitial;
  engine::Button* closeButton_ = nullptr;
  engine::Text* countdown_ = nullptr;
  bool closeShown_ = false;
  engine::Lifetime life_;
};

}  // namespace sdk
