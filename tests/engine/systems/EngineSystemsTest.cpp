#include <gtest/gtest.h>

#include <functional>

#include "engine/app/Engine.h"
#include "engine/audio/AudioSystem.h"
#include "engine/camera/CameraSystem.h"
#include "engine/haptics/HapticsSystem.h"
#include "engine/input/BackKey.h"
#include "engine/input/TouchInput.h"
#include "engine/paint/PaintRegistry.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/RenderRegistry.h"
#include "engine/render/RenderSettings.h"
#include "engine/systems/EngineSystems.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/EventSystem.h"

namespace {

template <typename T>
bool Registered() {
  return engine::Engine::Find<T>() != nullptr;
}

// Every system of the engine's modules is there as soon as the list has run, before any
// object or frame, and only then.
TEST(EngineSystemsTest, TheListRegistersEveryEngineSystemUpFront) {
  struct Entry {
    const char* name;
    std::function<bool()> registered;
  };
  const Entry systems[] = {
      {"EventSystem", Registered<engine::EventSystem>},
      {"TouchInput", Registered<engine::TouchInput>},
      {"BackKey", Registered<engine::BackKey>},
      {"RenderRegistry", Registered<engine::RenderRegistry>},
      {"CameraSystem", Registered<engine::CameraSystem>},
      {"AudioSystem", Registered<engine::AudioSystem>},
      {"HapticsSystem", Registered<engine::HapticsSystem>},
      {"TweenSystem", Registered<engine::TweenSystem>},
      {"PhysicsWorld", Registered<engine::PhysicsWorld>},
      {"PaintRegistry", Registered<engine::PaintRegistry>},
  };
  engine::Engine engine;
  for (const Entry& s : systems) EXPECT_FALSE(s.registered()) << s.name << " before the list";
  engine::RegisterEngineSystems(engine);
  for (const Entry& s : systems) EXPECT_TRUE(s.registered()) << s.name << " after the list";
  // The render settings' store is private to RenderSettings: it is there when a setting
  // sticks.
  engine::RenderSettings::SetFog(true);
  EXPECT_TRUE(engine::RenderSettings::fog());
}

}  // namespace
