#pragma once

#include "game/core/Dbg.h"

namespace testing_support {

// Turns the game's debug log on (or off) for as long as it lives, then back to what it was.
class LoggableScope {
 public:
  explicit LoggableScope(bool on = true) : before_(game::Dbg::isLoggable) {
    game::Dbg::isLoggable = on;
  }
  ~LoggableScope() { game::Dbg::isLoggable = before_; }
  LoggableScope(const LoggableScope&) = delete;
  LoggableScope& operator=(const LoggableScope&) = delete;

 private:
  bool before_;
};

}  // namespace testing_support
