#include "engine/input/BackKey.h"

#include <algorithm>
#include <exception>
#include <string>

#include "engine/app/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SmallVector.h"
#include "engine/core/UniqueList.h"

namespace engine {

bool BackKey::AddListener(Handler handler) { return handler && AddUnique(listeners_, handler); }

bool BackKey::RemoveListener(const Handler& handler) { return RemoveFirst(listeners_, handler); }

void BackKey::InjectPress() { Engine::Current().PostBack(); }

void BackKey::PlatformEvents() {
  for (int press = Engine::Current().pendingBackPresses(); press > 0; --press) {
    SmallVector<Handler, 4> pass(listeners_);
    for (const Handler& handler : pass) {
      // A handler removed by an earlier one in this pass may belong to an owner that is gone.
      if (std::find(listeners_.begin(), listeners_.end(), handler) == listeners_.end()) continue;
      try {
        handler();
      } catch (const std::exception& e) {
        Log::Error(std::string("Exception in a back key handler: ") + e.what());
      }
    }
  }
}

}  // namespace engine
