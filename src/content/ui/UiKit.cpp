#include "content/ui/UiKit.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace content::ui {

using engine::Color;
using engine::GameObject;
using engine::Vec2;

GameObject* Box(GameObject& parent, const std::string& name, Vec2 anchor, Vec2 position,
                Vec2 size) {
  GameObject* go = parent.CreateChild(name);
  auto* rect = go->AddComponent<engine::RectTransform>();
  rect->SetAnchors(anchor, anchor);
  rect->SetSizeDelta(size);
  rect->SetAnchoredPosition(position);
  return go;
}

GameObject* Fill(GameObject& parent, const std::string& name) {
  GameObject* go = parent.CreateChild(name);
  auto* rect = go->AddComponent<engine::RectTransform>();
  rect->SetAnchors({0, 0}, {1, 1});
  rect->SetSizeDelta({0, 0});
  return go;
}

engine::Image* Paint(GameObject& object, Color color) {
  auto* image = object.AddComponent<engine::Image>();
  image->SetColor(color);
  image->SetRaycastTarget(false);
  return image;
}

GameObject* Disc(GameObject& parent, const std::string& name, Vec2 anchor, Vec2 position,
                 float diameter, Color color) {
  GameObject* disc = Box(parent, name, anchor, position, {diameter, diameter});
  // Strips about 5 units high: round enough at menu sizes, and few quads to draw.
  const int strips = std::clamp(static_cast<int>(diameter / 5.0f), 8, 40);
  const float radius = diameter * 0.5f;
  const float height = diameter / static_cast<float>(strips);
  // Opaque strips overlap by a hair so that no seam shows between them; see-through ones
  // must not, or every overlap would show as a darker line.
  const float overlap = color.a >= 1.0f ? 0.6f : 0.0f;
  for (int i = 0; i < strips; ++i) {
    const float y = -radius + height * (static_cast<float>(i) + 0.5f);
    const float width = 2.0f * std::sqrt(std::max(0.0f, radius * radius - y * y));
    GameObject* strip = Box(*disc, "Strip", {0.5f, 0.5f}, {0, y}, {width, height + overlap});
    Paint(*strip, color);
  }
  return disc;
}

GameObject* Pill(GameObject& parent, const std::string& name, Vec2 anchor, Vec2 position, Vec2 size,
                 Color color) {
  GameObject* bar = Box(parent, name, anchor, position, size);
  Paint(*bar, color);
  Disc(*bar, "LeftCap", {0, 0.5f}, {0, 0}, size.y, color);
  Disc(*bar, "RightCap", {1, 0.5f}, {0, 0}, size.y, color);
  return bar;
}

engine::Text* Write(GameObject& object, std::string text, float fontSize, Color color,
                    engine::TextAlignment alignment) {
  auto* label = object.AddComponent<engine::Text>();
  label->SetText(std::move(text));
  label->SetFontSize(fontSize);
  label->SetColor(color);
  label->SetAlignment(alignment);
  return label;
}

engine::Text* Title(GameObject& parent, const std::string& name, Vec2 anchor, Vec2 position,
                    Vec2 size, std::string text, float fontSize, Color color, Color shadow) {
  const float drop = std::max(3.0f, fontSize * 0.05f);
  engine::Text* title =
      Write(*Box(parent, name, anchor, position, size), std::move(text), fontSize, color);
  title->SetShadow(shadow, {drop, -drop});
  return title;
}

engine::Button* RaisedButton(GameObject& parent, const std::string& name, Vec2 anchor,
                             Vec2 position, Vec2 size, Color face, Color lip,
                             const std::string& label, float fontSize, Color labelColor) {
  // The button's object holds its parts, so that hiding it hides the lip too; the face is the
  // one graphic that catches pointers, and the button tints it.
  GameObject* button = Box(parent, name, anchor, position, size);
  const float lipDepth = std::round(size.y * 0.09f);
  Paint(*Box(*button, "Lip", {0.5f, 0.5f}, {0, -lipDepth}, size), lip);
  GameObject* faceObject = Fill(*button, "Face");
  auto* faceImage = faceObject->AddComponent<engine::Image>();
  faceImage->SetColor(face);
  Paint(*Box(*faceObject, "Gloss", {0.5f, 1}, {0, -size.y * 0.2f}, {size.x - 24, size.y * 0.22f}),
        {1, 1, 1, 0.22f});
  Write(*Fill(*faceObject, "Label"), label, fontSize, labelColor);
  auto* control = button->AddComponent<engine::Button>();
  control->SetTargetGraphic(faceImage);
  return control;
}

GameObject* Coin(GameObject& parent, const std::string& name, Vec2 anchor, Vec2 position,
                 float diameter) {
  GameObject* coin = Disc(parent, name, anchor, position, diameter, Colors::kGoldDeep);
  Disc(*coin, "Face", {0.5f, 0.5f}, {0, 0}, diameter * 0.78f, Colors::kGold);
  Paint(*Box(*coin, "Glint", {0.5f, 0.5f}, {-diameter * 0.12f, diameter * 0.14f},
             {diameter * 0.12f, diameter * 0.3f}),
        {1, 1, 1, 0.6f});
  return coin;
}

}  // namespace content::ui
