/*
 * Checks that a new engine starts clean after an earlier one in the same process. Each entry of
 * kPieces pairs a way to disturb one part of the engine's state with a test of whether that part
 * is as new. The test asks for fresh, disturbs everything, asks for not fresh, then ends the first
 * engine and asks for fresh again in a second. The state is mostly reached through static
 * functions, so the checks speak of whichever engine is current.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include "engine/app/Application.h"
#include "engine/app/Engine.h"
#include "engine/math/Random.h"
#include "engine/prefs/Prefs.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Resources.h"
#include "engine/scene/Scene.h"
#include "engine/time/Time.h"

namespace {

constexpr std::uint32_t kSeed = 5;

// Its presence is what counts: the check asks Find whether the system exists and does not read
// touched.
struct LeftoverSystem : engine::EngineSystem {
  static constexpr engine::SystemSlot kSlot = engine::SystemSlot::Probe;
  int touched = 0;
};

// Both engines get the same seed, so the random check can compare either of them with one
// reference generator.
engine::EngineOptions Seeded() {
  engine::EngineOptions options;
  options.seed = kSeed;
  return options;
}

// One piece of the engine's state: how a run leaves it behind, and whether it is as a new
// engine starts it.
struct Piece {
  const char* name;
  std::function<void(engine::Engine&)> dirty;
  std::function<bool()> fresh;
};

const Piece kPieces[] = {
    {"time",
     [](engine::Engine& e) {
       engine::Time::SetTimeScale(0.5f);
       for (int i = 0; i < 3; ++i) e.Frame(1 / 60.0f);
     },
     [] {
       // Exact zeros are expected, so this has to be asked before the engine's first frame.
       return engine::Time::frameCount() == 0 && engine::Time::timeAsDouble() == 0 &&
              engine::Time::timeScale() == 1 && engine::Time::realtimeSinceStartup() == 0;
     }},
    {"application",
     [](engine::Engine&) {
       engine::Application::Quit();
       engine::Application::SetTargetFrameRate(30);
       engine::Application::SetMultiTouchEnabled(false);
       engine::Application::SetPaused(true);
       // Every value set here differs from the default checked below, for example 320 by 200
       // against 1080 by 1920.
       engine::Screen::SetSize(320, 200);
     },
     [] {
       return !engine::Application::quitRequested() &&
              engine::Application::targetFrameRate() == -1 &&
              engine::Application::multiTouchEnabled() && !engine::Application::isPaused() &&
              engine::Screen::width() == 1080 && engine::Screen::height() == 1920;
     }},
    {"random",
     [](engine::Engine&) {
       for (int i = 0; i < 10; ++i) engine::Random::Value();
     },
     [] {
       engine::Rng copy = engine::Random::Generator();  // looking must not draw
       engine::Rng seeded(kSeed);
       // Two draws in a row must match the reference; after the ten draws above the copy stands
       // further along the sequence.
       return copy.NextU32() == seeded.NextU32() && copy.NextU32() == seeded.NextU32();
     }},
    {"resources",
     [](engine::Engine&) {
       engine::Resources::RegisterAsset(
           "Leftover/text", std::make_shared<engine::TextAsset>(engine::TextAsset{"x"}));
       engine::Resources::RegisterTemplate("Leftover/tree",
                                           [] { return std::unique_ptr<engine::GameObject>(); });
     },
     [] {
       return !engine::Resources::Has("Leftover/text") &&
              engine::Resources::LoadTemplate("Leftover/tree") == nullptr;
     }},
    {"scene", [](engine::Engine&) { engine::GameObject::Create("leftover"); },
     [] {
       const engine::Scene* scene = engine::Scene::Current();
       // The current scene must belong to the current engine, not be a pointer left from the last
       // one, and hold no root objects.
       return scene == &engine::Engine::Current().scene() && scene->roots().empty();
     }},
    {"prefs", [](engine::Engine&) { engine::Prefs::SetInt("coins", 3); },
     [] { return !engine::Prefs::HasKey("coins"); }},
    {"a system", [](engine::Engine& e) { ++e.Register<LeftoverSystem>().touched; },
     [] { return engine::Engine::Find<LeftoverSystem>() == nullptr; }},
};

// A test that starts the whole game twice in one process relies on this: nothing the first
// engine did is seen by the second.
TEST(SecondEngineTest, StartsWithNothingTheFirstLeftBehind) {
  {
    engine::Engine first(Seeded());
    // All pieces are checked before any is disturbed, since one disturbance could reach another
    // piece.
    for (const Piece& piece : kPieces) {
      EXPECT_TRUE(piece.fresh()) << piece.name << " is not fresh in a first engine";
    }
    for (const Piece& piece : kPieces) piece.dirty(first);
    // Shows that each check can fail; otherwise its success in the second engine would prove
    // nothing.
    for (const Piece& piece : kPieces) {
      EXPECT_FALSE(piece.fresh()) << piece.name << ": the run left no trace to check for";
    }
  }
  // Made only after the first engine's scope has closed, so the two never exist at once.
  engine::Engine second(Seeded());
  for (const Piece& piece : kPieces) {
    EXPECT_TRUE(piece.fresh()) << piece.name << " survived into the second engine";
  }
}

}  // namespace
