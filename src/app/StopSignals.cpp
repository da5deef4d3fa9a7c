#include "app/StopSignals.h"

#include <cstdio>

#include "engine/app/Application.h"

namespace app {

namespace {

volatile std::sig_atomic_t gReceived = 0;

extern "C" void OnStopSignal(int signal) {
  // Only what is safe in a handler: a flag, or the default action for the second signal
  // (delivered as soon as this handler returns).
  if (gReceived != 0) {
    std::signal(signal, SIG_DFL);
    std::raise(signal);
    return;
  }
  gReceived = signal;
}

}  // namespace

namespace {

// Catches `signal` unless whoever started the game asked for it to be ignored (nohup, a
// background job of a shell): that wish is kept.
void Catch(int signal, struct sigaction& previous) {
  sigaction(signal, nullptr, &previous);
  if (previous.sa_handler == SIG_IGN) return;
  struct sigaction action {};
  action.sa_handler = OnStopSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;  // the store's reads and writes are not cut short
  sigaction(signal, &action, nullptr);
}

}  // namespace

StopSignals::StopSignals() {
  gReceived = 0;
  Catch(SIGINT, previousInt_);
  Catch(SIGTERM, previousTerm_);
}

StopSignals::~StopSignals() {
  sigaction(SIGINT, &previousInt_, nullptr);
  sigaction(SIGTERM, &previousTerm_, nullptr);
}

int StopSignals::received() { return gReceived; }

const char* StopSignals::Name(int signal) {
  switch (signal) {
    case SIGINT:
      return "SIGINT";
    case SIGTERM:
      return "SIGTERM";
    default:
      return "a signal";
  }
}

void QuitOnStopSignal::LateStep() {
  const int signal = StopSignals::received();
  if (signal == 0 || told_) return;
  told_ = true;
  std::fprintf(stderr, "glosshop: %s received; the game saves and stops\n",
               StopSignals::Name(signal));
  engine::Application::Quit();
}

}  // namespace app
