#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "autoplay/Autoplayer.h"
#include "engine/app/Engine.h"
#include "engine/haptics/Haptics.h"
#include "engine/haptics/HapticsDevice.h"
#include "engine/prefs/Prefs.h"
#include "game/core/SceneRoot.h"
#include "game/model/GameData.h"
#include "game/views/PlayerViewController.h"
#include "support/Allocations.h"
#include "support/ScriptedGame.h"

namespace {

namespace fs = std::filesystem;

constexpr std::uint32_t kSeed = 1234;
constexpr int kLevel = 10;
constexpr float kFrame = 1.0f / 60.0f;

// Counts vibrations without allocating. The game plays one whenever the brush lands on a board
// (soft impact) or leaves one (light impact), and on a perfect and a fall: a frame with none
// is a frame in which no board was entered or left.
class CountingHaptics final : public engine::HapticsDevice {
 public:
  void Play(const engine::HapticPattern&) override { ++plays; }
  std::uint64_t plays = 0;
};

// A new, empty folder for the game's data (the analytics log goes there).
std::string FreshDataFolder() {
  const fs::path dir = fs::temp_directory_path() / ("glosshop-bench-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  return dir.string();
}

engine::EngineOptions Options(const std::string& dataPath) {
  engine::EngineOptions options;
  options.dataPath = dataPath;
  options.seed = kSeed;
  options.prefsBackend = std::make_unique<engine::MemoryPrefsBackend>();
  return options;
}

// The whole game, headless, held at level 10 and played by the scripted player, which steers
// onto every nail with injected finger input and continues from the end menu.
class LevelTenGame {
 public:
  LevelTenGame() : dataPath_(FreshDataFolder()), engine_(Options(dataPath_)) {
    bench::SetUpGame(engine_, kSeed, /*headless=*/true);
    haptics_ = static_cast<CountingHaptics*>(
        engine::Haptics::SetDevice(std::make_unique<CountingHaptics>()));
    data().playerData->Level = kLevel;  // the first frame builds this level
    engine_.Register<autoplay::Autoplayer>();
  }
  ~LevelTenGame() {
    std::error_code ec;
    fs::remove_all(dataPath_, ec);
  }

  game::GameData& data() { return *game::SceneRoot::gameData(); }
  bool InPlay() {
    const game::SessionData* s = data().sessionData.get();
    return s != nullptr && s->state() == game::SessionState::PLAY;
  }
  // Runs frames until a level is in play. Between two levels the player's level is put back,
  // so that every level played is a level 10.
  void RunUntilPlay() {
    while (!InPlay()) {
      if (data().sessionData == nullptr) data().playerData->Level = kLevel;
      Frame();
    }
  }
  void Frame() { engine_.Frame(kFrame); }
  std::uint64_t vibrations() const { return haptics_->plays; }
  // The brush's state; in play there is always a brush.
  game::CharacterState brushState() { return data().sessionData->player->GetCharacterState(); }

 private:
  std::string dataPath_;
  engine::Engine engine_;
  CountingHaptics* haptics_ = nullptr;
};

double Median(std::vector<double> values) {
  if (values.empty()) return 0;
  const auto middle = values.begin() + static_cast<std::ptrdiff_t>(values.size() / 2);
  std::nth_element(values.begin(), middle, values.end());
  return *middle;
}

// One engine frame of play at level 10 (18 boards) with the scripted player steering. Only
// frames that start in play are timed (manual time); the frames of the end animation, the
// end menu and the level change run untimed in between. Counters, per kind of frame:
//   steady  no board entered or left, no grade, the brush's state unchanged, still in play:
//           must not allocate;
//   event   a board entered or left, a grade, a fall or the finish (the brush's state
//           changes), or play ending in this frame;
//   board   of those, the frames in which a board was entered or left (or graded) and play
//           goes on with the brush's state unchanged: at most 10 allocations each;
//   end     the others (a fall, the finish, play ending), where the level's end starts its
//           animations and menus.
void BM_LevelTenFrameOfPlay(benchmark::State& state) {
  LevelTenGame game;
  game.RunUntilPlay();
  std::vector<double> steadyUs;
  std::vector<double> eventUs;
  steadyUs.reserve(1 << 20);
  eventUs.reserve(1 << 16);
  std::uint64_t steadyAllocs = 0, eventAllocs = 0, steadyAllocMax = 0, eventAllocMax = 0;
  std::uint64_t steadyAllocating = 0;  // steady frames that allocated at all
  std::uint64_t boardFrames = 0, boardAllocs = 0, boardAllocMax = 0;
  std::uint64_t endAllocMax = 0;

  for (auto _ : state) {
    game.RunUntilPlay();
    const std::uint64_t vibrations = game.vibrations();
    const game::CharacterState brushState = game.brushState();
    const std::uint64_t allocs = bench::AllocationCount();
    const auto start = std::chrono::steady_clock::now();
    game.Frame();
    const auto end = std::chrono::steady_clock::now();
    const std::uint64_t made = bench::AllocationCount() - allocs;
    const double seconds = std::chrono::duration<double>(end - start).count();
    state.SetIterationTime(seconds);

    const bool goesOn = game.InPlay() && game.brushState() == brushState;
    if (goesOn && game.vibrations() == vibrations) {
      steadyUs.push_back(seconds * 1e6);
      steadyAllocs += made;
      steadyAllocMax = std::max(steadyAllocMax, made);
      steadyAllocating += made > 0 ? 1 : 0;
    } else {
      eventUs.push_back(seconds * 1e6);
      eventAllocs += made;
      eventAllocMax = std::max(eventAllocMax, made);
      if (goesOn) {
        ++boardFrames;
        boardAllocs += made;
        boardAllocMax = std::max(boardAllocMax, made);
      } else {
        endAllocMax = std::max(endAllocMax, made);
      }
    }
  }

  const auto perFrame = [](std::uint64_t total, std::size_t frames) {
    return frames == 0 ? 0.0 : static_cast<double>(total) / static_cast<double>(frames);
  };
  state.counters["steady_frames"] = static_cast<double>(steadyUs.size());
  state.counters["steady_median_us"] = Median(steadyUs);
  state.counters["steady_allocs/frame"] = perFrame(steadyAllocs, steadyUs.size());
  state.counters["steady_allocs_max"] = static_cast<double>(steadyAllocMax);
  state.counters["steady_allocating_frames"] = static_cast<double>(steadyAllocating);
  state.counters["event_frames"] = static_cast<double>(eventUs.size());
  state.counters["event_median_us"] = Median(eventUs);
  state.counters["event_allocs/frame"] = perFrame(eventAllocs, eventUs.size());
  state.counters["event_allocs_max"] = static_cast<double>(eventAllocMax);
  state.counters["board_frames"] = static_cast<double>(boardFrames);
  state.counters["board_allocs/frame"] = perFrame(boardAllocs, boardFrames);
  state.counters["board_allocs_max"] = static_cast<double>(boardAllocMax);
  state.counters["end_allocs_max"] = static_cast<double>(endAllocMax);
  std::vector<double> all = steadyUs;
  all.insert(all.end(), eventUs.begin(), eventUs.end());
  state.counters["median_us"] = Median(all);
}
BENCHMARK(BM_LevelTenFrameOfPlay)->UseManualTime()->Unit(benchmark::kMicrosecond)->MinTime(2.0);

}  // namespace
