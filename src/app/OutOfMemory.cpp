/*
 * Turns a std::bad_alloc that reaches std::terminate into one message on stderr and exit code 1,
 * while any other termination goes on to the handler installed before.
 */
#include "app/OutOfMemory.h"

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <new>

#include "app/GameRunner.h"

namespace app {

namespace {

bool gTold = false;
std::terminate_handler gPreviousTerminate = nullptr;

[[noreturn]] void OnTerminate() {
  if (const std::exception_ptr thrown = std::current_exception()) {
    try {
      std::rethrow_exception(thrown);
    } catch (const std::bad_alloc&) {
      TellOutOfMemory();
      // std::_Exit runs no destructors or atexit handlers and need not flush stdio, so text still
      // buffered for stdout is written out first.
      std::fflush(stdout);
      std::_Exit(kExitFailed);
    } catch (...) {
    }
  }
  if (gPreviousTerminate != nullptr) gPreviousTerminate();
  std::abort();
}

}  // namespace

void TellOutOfMemory() noexcept {
  if (gTold) return;
  gTold = true;
  std::fputs(
      "glosshop: out of memory; the game stops here, and the data folder keeps what its last "
      "save wrote\n",
      stderr);
  std::fflush(stderr);
}

OutOfMemoryExit::OutOfMemoryExit() {
  gTold = false;
  gPreviousTerminate = std::set_terminate(OnTerminate);
}

OutOfMemoryExit::~OutOfMemoryExit() { std::set_terminate(gPreviousTerminate); }

}  // namespace app
