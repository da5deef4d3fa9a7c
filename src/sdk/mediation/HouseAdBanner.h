#pragma once

#include "engine/core/Expiry.h"
#include "engine/math/Math.h"
#include "engine/scene/Component.h"
#include "sdk/mediation/BannerOptions.h"

namespace sdk {

// The house banner that the mediation stand-in shows once a banner has loaded: a strip at the
// top or the bottom of the screen on its own canvas, below the full-screen adverts and above
// the game's menus. Like a real banner it catches the taps that land on it.
class HouseAdBanner final : public engine::Component {
 public:
  static constexpr int kSortingOrder = 20000;

  // Builds the banner as a new live root object that survives scene loads; the component is
  // valid until its object is destroyed.
  static HouseAdBanner* Open(BannerSize size, BannerPosition position);

  // Canvas units (1080 x 1920 reference) of a banner of this size: the standard 320 x 50
  // points and its larger siblings, at 2.7 canvas units per point.
  static engine::Vec2 StripSize(BannerSize size);

  // Expires when the banner is destroyed, by whoever does it.
  engine::Expiry Guard() const { return life_.Guard(); }

 private:
  engine::Lifetime life_;
};

}  // namespace sdk
