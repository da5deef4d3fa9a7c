#include "engine/systems/EngineSystems.h"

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
#include "engine/tween/TweenSystem.h"
#include "engine/ui/EventSystem.h"

namespace engine {

void RegisterEngineSystems(Engine& engine) {
  // In the order of the slots (SystemOrder.h). Their turns come from that table whatever the
  // order here; the order here matters only where one system holds another: the touch input
  // reads the UI event system, so that goes first (and away last: systems go in reverse).
  engine.Register<EventSystem>();
  engine.Register<TouchInput>();
  engine.Register<BackKey>();
  engine.Register<RenderRegistry>();
  RenderSettings::RegisterStore(engine);  // its store is private to RenderSettings.cpp
  engine.Register<CameraSystem>();
  engine.Register<AudioSystem>();
  engine.Register<HapticsSystem>();
  engine.Register<TweenSystem>();
  engine.Register<PhysicsWorld>();
  engine.Register<PaintRegistry>();
}

}  // namespace engine
