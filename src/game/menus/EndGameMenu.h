#pragma once

#include <string>

#include "game/core/EventPayload.h"
#include "game/menus/Menu.h"

namespace engine {
class Button;
class Text;
class Transform;
}  // namespace engine

namespace game {

struct GameData;
class SessionData;

// The screen that closes a level: "You Win!" or "You Lost!", the soft currency counting up
// to the new total with two pulses of the counter, then the continue button, which asks for
// an interstitial and then ends the level session. After a fall the button reads "TRY AGAIN"
// (the same level comes next) and the card says how far the brush got ("3 / 5 nails").
//
// The title and the continue button are hidden every time the menu comes up, so continue can
// only be pressed once the count-up of this level has finished (pressing it earlier would end
// the level before its reward is paid). The counter keeps its number between levels.
class EndGameMenu final : public Menu {
 public:
  // Seconds of game time of a count-up that changes the total; an unchanged total takes none.
  static constexpr float kCountUpSeconds = 2.0f;
  static constexpr float kPulseScale = 1.2f;

  ~EndGameMenu() override;

  // Scene references, set when the canvas is built; valid while the menu lives.
  engine::Text* gameOverText = nullptr;  // "You Win!" / "You Lost!"
  engine::Button* continueButton = nullptr;
  engine::Text* continueLabel = nullptr;       // "CONTINUE" / "TRY AGAIN"; may be absent
  engine::Text* progressText = nullptr;        // "3 / 5 nails", shown after a fall; may be absent
  engine::Text* startCount = nullptr;          // the counter; its text is its current value
  engine::Transform* starContainer = nullptr;  // owns the counter's value tween

  // Taken from the scene root by OnInit; valid while the scene root keeps it.
  GameData* gameData = nullptr;

  // Listens to the continue button, shows the player's soft currency, subscribes to
  // UPDATE_SOFTCURRENCY and hides the continue button and the title.
  void OnInit(IMenuManager& menuManager) override;
  // The appear sequence; hides the continue button and the title again; then the title, the
  // button's label and the progress line from the session's completion flag.
  void OnBeforeAppear() override;
  void OnDestroy() override;

  // UPDATE_SOFTCURRENCY, shown or not: shows the title and counts from the shown number to the
  // new total over 2 s of game time (none when they are equal) while the counter pulses to
  // 1.2, 1, 1.2 and 1 in four equal steps; the continue button comes up when the pulse ends.
  void OnStarCountUpdate(const EventPayload& payload);
  // The continue button: an interstitial, then (whether one was shown or not) the session's
  // state becomes END unless it already is or there is no session any more.
  void OnContinue();

  // The nails the brush reached in `session` (up to and with the board it last painted on),
  // and the line that says so: "3 / 5 nails".
  static int NailsReached(const SessionData& session);
  static std::string ProgressLine(const SessionData& session);

 private:
  void Unsubscribe();

  bool subscribed_ = false;
};

}  // namespace game
