#pragma once

#include "game/core/EventPayload.h"
#include "game/menus/Menu.h"

namespace engine {
class Button;
class CanvasGroup;
class Image;
class RectTransform;
class Text;
}  // namespace engine

namespace game {

struct GameData;

// The HUD shown while a level is played: the current and the next level at the ends of a
// progress bar, and markers that travel along the bar. Its pause button stays hidden; the game
// pauses when the application goes to the background. The bar and the texts start over each
// time the HUD comes up; progress events move them whether it is shown or not. Once the brush
// has left the last board for the bottle, the HUD fades out, so that the finish boards behind
// it are in view; it is whole again the next time it comes up.
class InGameMenu final : public Menu {
 public:
  ~InGameMenu() override;

  // Scene references, set when the canvas is built; valid while the menu lives.
  engine::Text* currentLevel = nullptr;
  engine::Text* nextLevel = nullptr;
  engine::Image* progressBar = nullptr;  // filled by a fill amount from 0 to 1
  engine::Text* rankText = nullptr;      // hidden whenever the HUD comes up
  engine::Button* pauseButton = nullptr;
  engine::RectTransform* playerMarker = nullptr;
  engine::RectTransform* enemyMarker = nullptr;
  engine::RectTransform* markerContainer = nullptr;  // the strip whose width the markers travel
  // The group over everything the HUD shows, which the finish fades out; may be absent.
  engine::CanvasGroup* content = nullptr;

  // Seconds of game time the HUD takes to fade out once the final jump has begun.
  static constexpr float kFinishFadeSeconds = 0.3f;

  // Taken from the scene root by OnInit; valid while the scene root keeps it.
  GameData* gameData = nullptr;

  // Subscribes to UPDATE_PROGRESS and STATE_CHANGED, listens to the pause button and hides it.
  void OnInit(IMenuManager& menuManager) override;
  // The appear sequence, then an empty bar, the level texts ("7" and "8 ") and no rank text.
  void OnBeforeAppear() override;
  void OnDestroy() override;
  // Fades `content` out during the final jump of the level being played.
  void Update() override;

  // UPDATE_PROGRESS: the player's progress fills the bar and moves the player's marker; any
  // other element's progress moves the enemy marker only. A progress p puts the marker at
  // x = p * W - W / 2 in its parent (W: the strip's width in canvas units), not clamped.
  void OnProgress(const EventPayload& payload);
  // STATE_CHANGED: read, nothing more.
  void OnStateChanged(const EventPayload& payload);
  // Publishes RESUME_BUTTON_CLICK {"pause": true}.
  void OnPauseButtonClick();

 private:
  void Unsubscribe();

  bool subscribed_ = false;
};

}  // namespace game
