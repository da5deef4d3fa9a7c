#pragma once

#include <memory>
#include <string>

#include "engine/math/Math.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"

namespace engine {
class GameObject;
class Image;
}  // namespace engine

// Small builders for UI trees, in canvas units. Each makes a child of (or a component on) a
// detached or live object and returns it; the pointers stay valid while that object lives.
namespace engine::ui {

// A detached root object named `name` with a Canvas of the default reference resolution,
// drawn in `sortingOrder` (higher is above) and scaled by `scaleMode`.
std::unique_ptr<GameObject> MakeCanvas(const std::string& name, int sortingOrder,
                                       Canvas::ScaleMode scaleMode);

// A child rectangle of `size` whose centre sits at `position` from the anchor point `anchor`
// (fractions of the parent's rectangle).
GameObject* Box(GameObject& parent, const std::string& name, Vec2 anchor, Vec2 position, Vec2 size);
// A child that fills its parent's rectangle.
GameObject* Fill(GameObject& parent, const std::string& name);

// A flat coloured image on `object` that lets pointers through to whatever is below it.
Image* Paint(GameObject& object, Color color);
// A text on `object`.
Text* Write(GameObject& object, std::string text, float fontSize, Color color,
            TextAlignment alignment = TextAlignment::MiddleCenter);

}  // namespace engine::ui
