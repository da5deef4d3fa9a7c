/*
 * Composes the menus' shapes from plain boxes, images and texts, added as children of the object
 * passed in. Disc underlies Ring, the two together draw the coin, and GearButton is a RaisedButton
 * with a gear laid on its face. Siblings are drawn in the order they are made, so the order of
 * calls decides what lies on top. Sizes of inner parts are fractions of the outer size, which lets
 * a shape scale as a whole.
 */
#include "content/ui/UiKit.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace content::ui {

using engine::Color;
using engine::GameObject;
using engine::Vec2;

engine::Image* Round(engine::Image& image, float radius) {
  image.SetCornerRadius(radius);
  return &image;
}

GameObject* Disc(GameObject& parent, const std::string& name, Vec2 anchor, Vec2 position,
                 float diameter, Color color) {
  GameObject* disc = Box(parent, name, anchor, position, {diameter, diameter});
  Round(*Paint(*disc, color), diameter * 0.5f);
  return disc;
}

GameObject* Ring(GameObject& parent, const std::string& name, Vec2 anchor, Vec2 position,
                 float diameter, float holeDiameter, Color color) {
  GameObject* ring = Disc(parent, name, anchor, position, diameter, color);
  // The hole shares the disc's centre, so the band is half the difference of the diameters: 140
  // with a hole of 124 leaves 8 units all round.
  ring->GetComponent<engine::Image>()->SetHole(
      {.center = {0, 0}, .size = {holeDiameter, holeDiameter}, .cornerRadius = holeDiameter / 2});
  return ring;
}

GameObject* Pill(GameObject& parent, const std::string& name, Vec2 anchor, Vec2 position, Vec2 size,
                 Color color) {
  GameObject* bar = Box(parent, name, anchor, position, size);
  Round(*Paint(*bar, color), size.y * 0.5f);
  return bar;
}

void CastShadow(GameObject& panel, Vec2 offset, Color color) {
  // The panel needs a parent and a single anchor point: just anchorMin is read, and sizeDelta is
  // the true size only when the anchors coincide. Round the panel first, since its radius is
  // copied now.
  const auto* rect = panel.GetComponent<engine::RectTransform>();
  const auto* face = panel.GetComponent<engine::Image>();
  const Vec2 size = rect->sizeDelta();
  GameObject* shadow = Box(*panel.transform().parent()->gameObject(), panel.name() + "Shadow",
                           rect->anchorMin(), rect->anchoredPosition() + offset, size);
  // Box adds the shadow after its siblings; taking the panel's index moves it in front of the
  // panel in the list, so it is drawn underneath.
  shadow->transform().SetSiblingIndex(panel.transform().GetSiblingIndex());
  engine::Image* image = Round(*Paint(*shadow, color), face ? face->cornerRadius() : 0);
  // Seen from the shadow, the panel lies at minus the offset. With {0, -16} the hole sits 16 units
  // up, leaving a strip along the bottom.
  image->SetHole(
      {.center = -offset, .size = size, .cornerRadius = face ? face->cornerRadius() : 0});
}

engine::Text* Title(GameObject& parent, const std::string& name, Vec2 anchor, Vec2 position,
                    Vec2 size, std::string text, float fontSize, Color color, Color shadow) {
  // The drop grows with the text, 5.5 units at size 110, and the floor of 3 applies below size 60.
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
  // one graphic that catches pointers, and the button tints it. All of it is pill-shaped, and
  // the lip is only the crescent that shows under the face, so a fading button shows no
  // overlap.
  GameObject* button = Box(parent, name, anchor, position, size);
  // A height of 160 gives 14.4, rounded to 14. The lip is moved down by this much and its hole up
  // by the same, so the hole falls exactly on the face.
  const float lipDepth = std::round(size.y * 0.09f);
  const float radius = size.y * 0.5f;
  engine::Image* lipImage =
      Round(*Paint(*Box(*button, "Lip", {0.5f, 0.5f}, {0, -lipDepth}, size), lip), radius);
  lipImage->SetHole({.center = {0, lipDepth}, .size = size, .cornerRadius = radius});
  GameObject* faceObject = Fill(*button, "Face");
  auto* faceImage = faceObject->AddComponent<engine::Image>();
  faceImage->SetColor(face);
  Round(*faceImage, radius);
  // For a 700 x 160 button the band is 620 x 35.2, shorter than the face so that it stays inside
  // the round ends.
  const Vec2 gloss{size.x - size.y * 0.5f, size.y * 0.22f};
  Round(*Paint(*Box(*faceObject, "Gloss", {0.5f, 1}, {0, -size.y * 0.2f}, gloss), {1, 1, 1, 0.22f}),
        gloss.y * 0.5f);
  Write(*Fill(*faceObject, "Label"), label, fontSize, labelColor);
  auto* control = button->AddComponent<engine::Button>();
  control->SetTargetGraphic(faceImage);
  return control;
}

engine::Text* LabelOf(const engine::Button& button) {
  // The search goes by the names RaisedButton gives its parts; renaming them there makes this
  // return null, as it does for a button built otherwise.
  const engine::Transform* face = button.transform().Find("Face");
  const engine::Transform* label = face != nullptr ? face->Find("Label") : nullptr;
  return label != nullptr ? label->gameObject()->GetComponent<engine::Text>() : nullptr;
}

engine::Button* GearButton(GameObject& parent, const std::string& name, Vec2 anchor, Vec2 position,
                           float diameter, Color face, Color lip, Color gearColor) {
  engine::Button* button = RaisedButton(parent, name, anchor, position, {diameter, diameter}, face,
                                        lip, "", diameter * 0.5f, gearColor);
  // Not checked for null: it relies on RaisedButton having just made a child called Face.
  GameObject& faceObject = *button->transform().Find("Face")->gameObject();
  // Eight teeth (four bars across) round a disc, and a hub in the face's colour.
  const float ring = diameter * 0.46f;
  const float hole = diameter * 0.2f;
  const Vec2 tooth{diameter * 0.15f, diameter * 0.64f};
  GameObject* gear = Box(faceObject, "Gear", {0.5f, 0.5f}, {0, 0}, {diameter, diameter});
  // Each bar passes through the centre and sticks out at both ends, so turns of 0, 45, 90 and 135
  // degrees make all eight teeth. At diameter 130 a bar is 83.2 long and the ring 59.8 across,
  // leaving teeth of 11.7.
  for (int i = 0; i < 4; ++i) {
    GameObject* teeth = Box(*gear, "Teeth", {0.5f, 0.5f}, {0, 0}, tooth);
    Round(*Paint(*teeth, gearColor), diameter * 0.03f);
    teeth->transform().SetLocalEulerAngles({0, 0, 45.0f * static_cast<float>(i)});
  }
  Disc(*gear, "Ring", {0.5f, 0.5f}, {0, 0}, ring, gearColor);
  // Painted over the ring, not cut out of it, so it must come last and match the face's colour.
  Disc(*gear, "Hub", {0.5f, 0.5f}, {0, 0}, hole, face);
  return button;
}

GameObject* Coin(GameObject& parent, const std::string& name, Vec2 anchor, Vec2 position,
                 float diameter) {
  // The rim's hole and the inner disc share this diameter, so they meet without overlapping: a
  // coin of 150 has a face of 117 and a rim 16.5 wide.
  const float face = diameter * 0.78f;
  GameObject* coin = Ring(parent, name, anchor, position, diameter, face, Colors::kGoldDeep);
  Disc(*coin, "Face", {0.5f, 0.5f}, {0, 0}, face, Colors::kGold);
  const Vec2 glint{diameter * 0.12f, diameter * 0.3f};
  Round(*Paint(*Box(*coin, "Glint", {0.5f, 0.5f}, {-diameter * 0.12f, diameter * 0.14f}, glint),
               {1, 1, 1, 0.6f}),
        glint.x * 0.5f);
  return coin;
}

}  // namespace content::ui
