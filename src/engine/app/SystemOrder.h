#pragma once

#include <cstddef>
#include <cstdint>
#include <iterator>

namespace engine {

// ---- Who takes a turn in a frame, and in what order ----
//
// Every engine system has a slot, and each step of Engine::Frame that systems take part in
// has a row below listing the slots it calls, in the order it calls them. Every system is
// registered up front, in one list per layer (engine::RegisterEngineSystems for the engine's
// own, app::RegisterSystems for those of the higher layers), and takes its place from this
// table, never from the order of registration; one registered during a step takes its turn
// from the next frame on. A slot may name a system of a higher layer (the scripted player,
// the SDK stand-ins, the game's statics, the renderer's cache): the engine knows the role,
// that layer declares the class.
//
// Engine::Register<T>() makes a system in T::kSlot, and a system that overrides a step whose
// row does not list its slot does not compile there; Engine::Get<T>() asserts that T was
// registered.
enum class SystemSlot : std::uint8_t {
  ScriptedPlayer,  // autoplay::Autoplayer: posts this frame's pointer events before anyone reads
  UiEvents,        // EventSystem: canvases; a pointer lands on the UI first
  Touch,           // TouchInput: fingers, from the pointers the UI did not take
  BackKey,         // BackKey: Esc / the phone's back button
  RenderRegistry,  // RenderRegistry: what there is to draw
  RenderSettings,  // RenderSettings' store (sky, fog, ambient light)
  Cameras,         // CameraSystem: virtual cameras, then brains
  GameStatics,     // game::GameStaticsReset: clears the game's statics with the engine
  Audio,           // AudioSystem: the mixer and the sound device
  Haptics,         // HapticsSystem: the haptics device
  Analytics,       // sdk::Tallis: the analytics stand-in
  AdMediation,     // sdk::MediationAgent: the ad mediation stand-in
  QuitCheck,       // app's check that the scripted player is done
  Tweens,          // TweenSystem
  Physics,         // PhysicsWorld: colliders, bodies, fixed steps
  Paint,           // PaintRegistry: paintable textures and shared texel layouts
  RendererCache,   // platform/gl: forgets the GPU copies of freed objects
  Probe,           // a test's own system: last in every row
};

// The steps of Engine::Frame that systems take part in (numbers as in Engine::Frame), and the
// hook for an object that is about to be freed.
enum class FrameStep : std::uint8_t {
  PlatformEvents,   // 2: after the pause notices; pointer events and back presses are pending
  Devices,          // 3, first: the sound and haptics devices move on by the frame's real time
  FixedStep,        // 3, then: the rigid bodies' fixed steps in the frame's game time
  AnimationStep,    // 6: after the routines
  LateStep,         // 7: after the components' LateUpdate
  ObjectDestroyed,  // whenever an object is freed: drop every pointer to it
  Count,
};

namespace system_order {

using S = SystemSlot;

// 2. The scripted player posts pointer events first; the UI takes the pointers that land on
//    it, touch turns the rest into fingers, then the back key; analytics writes out its lines
//    once the application has gone to the background.
inline constexpr SystemSlot kPlatformEvents[] = {S::ScriptedPlayer, S::UiEvents,  S::Touch,
                                                 S::BackKey,        S::Analytics, S::Probe};
// 3, first. Sound and haptics take the frame's unscaled seconds: a clip played during this
//    frame's updates starts moving on in the next frame.
inline constexpr SystemSlot kDevices[] = {S::Audio, S::Haptics, S::Probe};
// 3, then. Whole fixed steps of the rigid bodies for the frame's game time.
inline constexpr SystemSlot kFixedStep[] = {S::Physics, S::Probe};
// 6. Tweens, game-time ones with deltaTime, real-time ones with unscaledDeltaTime.
inline constexpr SystemSlot kAnimationStep[] = {S::Tweens, S::Probe};
// 7. After LateUpdate: the cameras take their shot; analytics writes out on quit; the ad
//    mediation hands out its results (its adverts' canvases see this frame's cameras); the
//    quit check comes last so that the frame that plays the last level still finishes.
inline constexpr SystemSlot kLateStep[] = {S::Cameras, S::Analytics, S::AdMediation, S::QuitCheck,
                                           S::Probe};
// An object about to be freed: every system that keeps pointers into the scene lets go.
inline constexpr SystemSlot kObjectDestroyed[] = {
    S::UiEvents, S::RenderRegistry, S::Cameras,       S::GameStatics, S::AdMediation,
    S::Tweens,   S::Paint,          S::RendererCache, S::Probe,
};

struct Row {
  const SystemSlot* slots;
  std::size_t size;
};

inline constexpr Row kRows[] = {
    {kPlatformEvents, std::size(kPlatformEvents)},
    {kDevices, std::size(kDevices)},
    {kFixedStep, std::size(kFixedStep)},
    {kAnimationStep, std::size(kAnimationStep)},
    {kLateStep, std::size(kLateStep)},
    {kObjectDestroyed, std::size(kObjectDestroyed)},
};
static_assert(std::size(kRows) == static_cast<std::size_t>(FrameStep::Count));

// The place of `slot` in the row of `step`, or -1 when the step does not call it.
constexpr int Rank(FrameStep step, SystemSlot slot) {
  const Row& row = kRows[static_cast<std::size_t>(step)];
  for (std::size_t i = 0; i < row.size; ++i) {
    if (row.slots[i] == slot) return static_cast<int>(i);
  }
  return -1;
}

}  // namespace system_order

}  // namespace engine
