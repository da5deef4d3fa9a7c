#pragma once

namespace sdk {

// How the mediation stand-in behaves; the game hands it the values of its ad settings asset.
// Every time is seconds of real time (the agent runs on while the game's time scale is 0, as
// an outside SDK would).
struct MediationTuning {
  // From a load request (interstitial, rewarded video, banner, consent view) to its result.
  float loadDelaySeconds = 2.0f;
  // The chance that a finished load has an advert (0..1); the rest report "no fill".
  float fillRate = 0.9f;
  // How long a shown advert lasts when no one can close it (no window): it closes itself.
  float interstitialSeconds = 5.0f;
  // With a window, the advert's close button appears after this.
  float closeButtonDelaySeconds = 5.0f;
};

}  // namespace sdk
