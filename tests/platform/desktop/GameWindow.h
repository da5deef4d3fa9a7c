#pragma once

#include <SDL.h>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "DesktopTestWindow.h"
#include "engine/math/Math.h"
#include "engine/render/Material.h"

namespace engine {
class Button;
class GameObject;
class MeshRenderer;
class RectTransform;
}  // namespace engine

namespace game {
class PaintboardViewController;
class SessionData;
struct GameData;
}  // namespace game

namespace desktoptest {

// The whole game in a real (hidden) window, built the way glosshop builds it: the game's
// resources and scene on an engine with memory preferences and a fixed seed, adverts that
// wait for a click on their close button, and the desktop platform drawing every frame.
// Frames are 1/60 s each, so a run is the same every time. Pointers are SDL mouse events
// pushed onto SDL's queue, in the engine's screen pixels (origin bottom-left).
class GameWindowTest : public WindowTest {
 protected:
  void SetUp() override;

  game::GameData& data();
  game::SessionData* session();  // nullptr between levels

  void Frames(int n);
  // Frames until `done` holds after a frame, at most `maxFrames`; true if it came to hold.
  bool RunUntil(const std::function<bool()>& done, int maxFrames);
  bool RunUntilPlaying(int maxFrames = 120);
  platform::FrameImage Capture() const;

  // The left mouse button at a point of the screen (engine pixels, origin bottom-left).
  void MouseDown(engine::Vec2 at);
  void MouseMove(engine::Vec2 to);
  void MouseUp(engine::Vec2 at);
  // Presses and releases the left button over the button's centre, a frame for each.
  void Click(const engine::Button& button);
  // A window event (SDL_WINDOWEVENT_MINIMIZED, ...) for the game's window.
  void PushWindowEvent(Uint8 what);
  // A key going down in the game's window.
  void PushKey(SDL_Keycode key);

  // The board the brush is over or flying to: the first the brush has not passed yet.
  game::PaintboardViewController* CurrentBoard();
  // Share (0..1) of the board's marked nail that has paint on it.
  static float PaintedShare(const game::PaintboardViewController& board);

  // Saves the last frame as `name`.png into the folder named by GH_SCREENSHOT_DIR, when it is
  // set (that is how the pictures of the game in docs/ are made); nothing otherwise.
  void SaveMoment(const std::string& name) const;

 private:
  void PushMouse(Uint32 type, engine::Vec2 at);
};

// The colour a renderer is drawn with, for renderers under `root` whose material's name
// starts with `material` (the palette's names: "Skin", "Nail", "Cap", "Polish", ...; empty:
// every renderer).
std::vector<engine::Color> ColoursOf(const engine::GameObject& root, std::string_view material);

// Where a world point shows on the screen through the main camera now (engine pixels).
engine::Vec2 OnScreen(const engine::Vec3& world);
// The screen rectangle of a UI element, in engine pixels.
engine::Rect OnScreen(const engine::RectTransform& rect);
// The screen box around the world bounds of the renderers on `object` and below it.
engine::Rect OnScreen(const engine::GameObject& object);

// Whether a pixel is a lit or shaded version of a surface colour: the pixel is close to the
// colour scaled by one brightness factor between `darkest` and `brightest` (a white light
// changes a matte surface's brightness, not its hue).
bool IsShadeOf(engine::Rgba8 pixel, const engine::Color& surface, float darkest = 0.35f,
               float brightest = 1.25f, int tolerance = 24);

// A pixel's hue is within `degrees` of a colour's, and its saturation (0..1, as in HSV).
bool HasHueOf(engine::Rgba8 pixel, const engine::Color& colour, float degrees);
float Saturation(engine::Rgba8 pixel);

}  // namespace desktoptest
