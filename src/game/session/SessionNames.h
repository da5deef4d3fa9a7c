/*
 * Gathers the string keys and layer names that the level code shares, and turns a session state
 * into text for logs and traces.
 */
#pragma once

#include "game/model/SessionState.h"

namespace game {

// Keys and names the level pipeline uses.
inline constexpr const char* kLevelAttemptsKey = "levelAttempts1";
inline constexpr const char* kStarFxKey = "StarFX";
inline constexpr const char* kStarKey = "Star";
inline constexpr const char* kPlatformBlockKey = "PlatformBlock";
inline constexpr const char* kEndblockKey = "Endblock";
inline constexpr const char* kPolishContainerKey = "polishContainer";
inline constexpr const char* kStarBoardKey = "starBoard";
inline constexpr const char* kPaintboardLayer = "Paintboard";
inline constexpr const char* kPlatformBlockLayer = "PlatformBlock";

// "START", "PLAY", ... as the state machine logs them.
inline const char* ToString(SessionState state) {
  // Without a default case, compilers can warn when a new state is not handled. A value outside
  // the enum falls through to "UNKNOWN", so callers get a valid string literal, not null.
  switch (state) {
    case SessionState::START:
      return "START";
    case SessionState::COUNTDOWN:
      return "COUNTDOWN";
    case SessionState::PLAY:
      return "PLAY";
    case SessionState::END_ANIMATION:
      return "END_ANIMATION";
    case SessionState::END:
      return "END";
  }
  return "UNKNOWN";
}

}  // namespace game
