#pragma once

#include <string>

namespace sdk {

// Why the mediation stand-in could not load or show something. Codes follow the usual
// mediation numbering so that log lines read like the real thing.
struct AdError {
  int code = 0;
  std::string description;

  static constexpr int kNotInitialised = 508;
  static constexpr int kNoFill = 509;
  static constexpr int kNotReady = 520;
  static constexpr int kAdsDisabled = 530;
  static constexpr int kAlreadyShowing = 540;
  static constexpr int kUnknownConsentView = 610;
  static constexpr int kConsentViewNotLoaded = 620;
};

}  // namespace sdk
