#pragma once

#include <string>

#include "engine/math/Math.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuilders.h"

namespace engine {
class Button;
class GameObject;
class Image;
class RectTransform;
}  // namespace engine

// Small builders for the game's menus, all in canvas units of the 1080 x 1920 portrait
// reference. Each makes a child of a detached (or live) object and returns it; the pointers
// stay valid while that object lives. Everything decorative lets pointers through: only
// buttons catch them, so a touch on the play area reaches the game.
namespace content::ui {

// The plain rectangles, images and texts come from the engine.
using engine::ui::Box;
using engine::ui::Fill;
using engine::ui::Paint;
using engine::ui::Write;

// The menus' colours.
struct Colors {
  static constexpr engine::Color kPink{0.98f, 0.36f, 0.58f, 1};
  static constexpr engine::Color kDeepPink{0.84f, 0.11f, 0.42f, 1};
  static constexpr engine::Color kPlum{0.30f, 0.08f, 0.27f, 1};
  static constexpr engine::Color kCream{1.0f, 0.95f, 0.97f, 1};
  static constexpr engine::Color kGold{1.0f, 0.80f, 0.22f, 1};
  static constexpr engine::Color kGoldDeep{0.86f, 0.58f, 0.10f, 1};
  static constexpr engine::Color kShade{0.12f, 0.02f, 0.12f, 0.35f};
  static constexpr engine::Color kTitleShadow{0.45f, 0.05f, 0.25f, 0.75f};
  static constexpr engine::Color kWhite{1, 1, 1, 1};
};

// The smallest font size of the menus' texts, canvas units (a line's height). A landscape
// 960x540 window draws the portrait canvas at 540 / 1920 of a pixel per unit, the smallest of
// the windows and phones the game is laid out for; the capitals of the game's font (DejaVu
// Sans, 0.63 of a line) are then 12 pixels tall.
inline constexpr float kSmallestFontSize = 70;

// `image` with corners rounded to `radius` (canvas units); returns it.
engine::Image* Round(engine::Image& image, float radius);
// A flat disc of `diameter` that lets pointers through.
engine::GameObject* Disc(engine::GameObject& parent, const std::string& name, engine::Vec2 anchor,
                         engine::Vec2 position, float diameter, engine::Color color);
// A disc with a round hole of `holeDiameter` in its middle, that lets pointers through.
engine::GameObject* Ring(engine::GameObject& parent, const std::string& name, engine::Vec2 anchor,
                         engine::Vec2 position, float diameter, float holeDiameter,
                         engine::Color color);
// A flat bar of `size` with round ends, that lets pointers through. Returns the bar, whose
// rectangle holds its contents.
engine::GameObject* Pill(engine::GameObject& parent, const std::string& name, engine::Vec2 anchor,
                         engine::Vec2 position, engine::Vec2 size, engine::Color color);
// A shadow of `panel` (a Box with an Image, rounded or not), `offset` canvas units away, drawn
// just before it: only the part that shows beside the panel, so that a fading panel does not
// darken where the two overlap.
void CastShadow(engine::GameObject& panel, engine::Vec2 offset, engine::Color color);
// A text with a drop shadow behind it, for titles that never change: a soft one by default, a
// deeper one for a light title over the game's pale scenery.
engine::Text* Title(engine::GameObject& parent, const std::string& name, engine::Vec2 anchor,
                    engine::Vec2 position, engine::Vec2 size, std::string text, float fontSize,
                    engine::Color color, engine::Color shadow = Colors::kShade);

// A raised pill-shaped button: a face that catches pointers (the button's target graphic), a
// darker lip under it, a light band across its top and a centred label, all inside the
// button's object.
engine::Button* RaisedButton(engine::GameObject& parent, const std::string& name,
                             engine::Vec2 anchor, engine::Vec2 position, engine::Vec2 size,
                             engine::Color face, engine::Color lip, const std::string& label,
                             float fontSize, engine::Color labelColor);

// The text on a RaisedButton's face.
engine::Text* LabelOf(const engine::Button& button);

// A round raised button of `diameter` with a gear drawn on its face in `gearColor`: the
// settings button.
engine::Button* GearButton(engine::GameObject& parent, const std::string& name, engine::Vec2 anchor,
                           engine::Vec2 position, float diameter, engine::Color face,
                           engine::Color lip, engine::Color gearColor);

// A gold coin: a rim, a face and a star-like glint.
engine::GameObject* Coin(engine::GameObject& parent, const std::string& name, engine::Vec2 anchor,
                         engine::Vec2 position, float diameter);

}  // namespace content::ui
