#pragma once

#include <csignal>

#include "engine/app/EngineSystem.h"

namespace app {

// While it lives, SIGINT (Ctrl-C) and SIGTERM ask the running game to stop instead of killing
// it: the signal is noted, and the game, seeing it at its next frame (received()), quits the
// way closing its window does, saving and printing its summary. A second one ends the process
// at once, as the signal would have. A signal the game was started with ignored stays ignored.
// One at a time; the handlers there were before come back when it goes.
class StopSignals {
 public:
  StopSignals();
  ~StopSignals();
  StopSignals(const StopSignals&) = delete;
  StopSignals& operator=(const StopSignals&) = delete;

  // The signal that asked the game to stop (SIGINT or SIGTERM), 0 while none has.
  static int received();
  // "SIGINT", "SIGTERM".
  static const char* Name(int signal);

 private:
  struct sigaction previousInt_ {};
  struct sigaction previousTerm_ {};
};

// Asks the game to quit at the end of the frame in which a stop signal was seen (and says so
// on the terminal): it then saves and ends as when its window is closed.
class QuitOnStopSignal : public engine::EngineSystem {
 public:
  static constexpr engine::SystemSlot kSlot = engine::SystemSlot::QuitCheck;

  void LateStep() override;

 private:
  bool told_ = false;
};

}  // namespace app
