#pragma once

#include <memory>

#include "game/session/IController.h"
#include "game/session/Main.h"
#include "game/session/SessionController.h"

namespace testing_support {

// The controller of type T in the running level's pipeline; nullptr between levels or when
// the pipeline has none. Valid until that level is torn down.
template <class T>
T* FindController(const game::Main& root) {
  const game::SessionController* session = root.sessionController();
  if (session == nullptr) return nullptr;
  for (const std::unique_ptr<game::IController>& controller : session->controllers()) {
    if (auto* found = dynamic_cast<T*>(controller.get())) return found;
  }
  return nullptr;
}

}  // namespace testing_support
