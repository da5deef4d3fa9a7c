#pragma once

#include <cstdint>

#include "engine/app/EngineSystem.h"
#include "engine/math/Math.h"

namespace game {
class EndGameMenu;
class MenuManager;
class PaintboardViewController;
struct GameData;
}  // namespace game

namespace autoplay {

// A scripted player that uses only the real inputs, the way a person would: it touches the
// play area to start a level, keeps the finger down and slides it sideways toward the line of
// the nail it is about to paint (the screen delta worked out from the road width, the
// sensitivity and the screen width), lifts the finger when the level ends, and presses the end
// menu's continue button (a UI click) when it comes up. It runs as an engine system at the
// start of every frame, before the UI and touch input read the pointer events it posts. In
// the hold-to-paint mode it keeps the finger down and lifts it for a moment once the brush has
// passed each nail, which is what asks for that nail's grade.
class Autoplayer : public engine::EngineSystem {
 public:
  // When the player moves over to the next nail's line.
  enum class Steering {
    // Once the brush has left the board it painted: it stays on that nail's line until then.
    Late,
    // As soon as the nail under the brush looks done (nearly all of it painted, or the brush
    // past it), while the brush still walks on that board.
    Early,
  };

  struct Options {
    // World units beside the nail's centre line to aim at (large values miss and fall).
    float aimOffset = 0.0f;
    // How many levels to play; after that it stops touching anything. 0: no limit.
    int levels = 0;
    // Pixels the finger may slide in one frame.
    float maxSlidePerFrame = 60.0f;
    Steering steering = Steering::Late;
  };

  static constexpr engine::SystemSlot kSlot = engine::SystemSlot::ScriptedPlayer;

  void Configure(const Options& options) { options_ = options; }
  const Options& options() const { return options_; }

  void PlatformEvents() override;

  // Levels whose end the player has seen.
  int levelsPlayed() const { return levelsPlayed_; }
  bool done() const { return options_.levels > 0 && levelsPlayed_ >= options_.levels; }

  // The x (world units) the brush should be on now: the centre line of the nail it is over or
  // flying to (or, steering early, of the next one once this one is done), plus the aim
  // offset. Returns false when there is nothing to aim at.
  bool TargetX(const game::GameData& data, float& x) const;

 private:
  void Press(engine::Vec2 at);
  void Slide(float dx);
  void Lift();
  void PlayFrame(game::GameData& data);
  // Hold-to-paint: lifts the finger once the brush is past the nail of the board it painted
  // last; true when it did (no steering in that frame).
  bool LiftAfterNail(const game::GameData& data);
  void ClickContinueWhenReady();

  Options options_;
  bool down_ = false;
  engine::Vec2 finger_{0, 0};
  int levelsPlayed_ = 0;
  std::uint64_t levelSeen_ = 0;  // serial of the level being played
  bool endCounted_ = false;
  // Hold-to-paint play: the board whose nail the finger was last lifted after.
  const game::PaintboardViewController* liftedAfter_ = nullptr;
  // The end menu under the menu manager it was found under.
  const game::MenuManager* endMenuOf_ = nullptr;
  const game::EndGameMenu* endMenu_ = nullptr;
};

}  // namespace autoplay
