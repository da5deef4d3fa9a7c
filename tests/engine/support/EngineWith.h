#pragma once

#include <utility>

#include "engine/app/Engine.h"

namespace testing_support {

// An engine with the systems a module's tests use registered up front, the way
// engine::RegisterEngineSystems registers them all for the game: a module's tests link that
// module alone, so they name the few systems it has (and those of the modules it builds on).
template <typename... Systems>
class EngineWith : public engine::Engine {
 public:
  explicit EngineWith(engine::EngineOptions options = {}) : engine::Engine(std::move(options)) {
    (Register<Systems>(), ...);
  }
};

}  // namespace testing_support
