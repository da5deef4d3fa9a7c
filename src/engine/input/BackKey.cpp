#include "engine/input/BackKey.h"

#include <exception>
#include <new>
#include <string>

#include "engine/app/Engine.h"
#include "engine/core/Log.h"

namespace engine {

bool BackKey::AddListener(Handler handler) { return handler && listeners_.Add(handler); }

bool BackKey::RemoveListener(const Handler& handler) { return listeners_.Remove(handler); }

void BackKey::InjectPress() { Engine::Current().PostBack(); }

void BackKey::PlatformEvents() {
  for (int press = Engine::Current().pendingBackPresses(); press > 0; --press) {
    // A handler removed by an earlier one in this pass may belong to an owner that is gone:
    // the signal skips it.
    listeners_.Pass([](const Handler& handler) {
      try {
        handler();
      } catch (const std::bad_alloc&) {
        throw;  // not the handler's error: the run cannot go on without memory
      } catch (const std::exception& e) {
        Log::Error(std::string("Exception in a back key handler: ") + e.what());
      }
    });
  }
}

}  // namespace engine
