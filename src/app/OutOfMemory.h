#pragma once

namespace app {

// Out of memory, a run is given up where it stands: said once, on the terminal, with nothing
// allocated to say it.
void TellOutOfMemory() noexcept;

// While it lives: should memory run out where nothing can catch it (in a destructor on the way
// out of a run already given up, or anywhere it escapes), the process ends at once with code 1
// and the message instead of aborting. The store is then left as its last save left it: the
// saves of a given-up run are refused (StoreGate), and SQLite rolls back whatever a write cut
// short. Puts the terminate handler before it back when it goes.
class OutOfMemoryExit {
 public:
  OutOfMemoryExit();
  ~OutOfMemoryExit();
  OutOfMemoryExit(const OutOfMemoryExit&) = delete;
  OutOfMemoryExit& operator=(const OutOfMemoryExit&) = delete;
};

}  // namespace app
