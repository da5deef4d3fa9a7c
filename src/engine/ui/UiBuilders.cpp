/*
 * Assembles UI trees from the root down: the caller owns the detached canvas root, adds rectangles
 * below it and puts graphics on those. Paint and Write add no RectTransform themselves, and
 * UiDrawList skips a graphic without one, so Box or Fill comes first. The returned raw pointers
 * own nothing.
 */
#include "engine/ui/UiBuilders.h"

#include <utility>

#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

std::unique_ptr<GameObject> MakeCanvas(const std::string& name, int sortingOrder,
                                       Canvas::ScaleMode scaleMode) {
  std::unique_ptr<GameObject> root = GameObject::MakeDetached(name);
  auto* canvas = root->AddComponent<Canvas>();
  canvas->SetSortingOrder(sortingOrder);
  canvas->SetScaleMode(scaleMode);
  return root;
}

GameObject* Box(GameObject& parent, const std::string& name, Vec2 anchor, Vec2 position,
                Vec2 size) {
  GameObject* go = parent.CreateChild(name);
  auto* rect = go->AddComponent<RectTransform>();
  // Equal anchors make sizeDelta the plain size, and the default pivot (0.5, 0.5) is the centre:
  // anchor (1, 1) with position (-60, -40) puts it 60 left of and 40 below the parent's top-right
  // corner.
  rect->SetAnchors(anchor, anchor);
  rect->SetSizeDelta(size);
  rect->SetAnchoredPosition(position);
  return go;
}

GameObject* Fill(GameObject& parent, const std::string& name) {
  GameObject* go = parent.CreateChild(name);
  auto* rect = go->AddComponent<RectTransform>();
  rect->SetAnchors({0, 0}, {1, 1});
  // With stretched anchors this is the difference from the parent's size: a 400 x 300 parent gives
  // 400 x 300.
  rect->SetSizeDelta({0, 0});
  return go;
}

Image* Paint(GameObject& object, Color color) {
  auto* image = object.AddComponent<Image>();
  image->SetColor(color);
  image->SetRaycastTarget(false);
  return image;
}

Text* Write(GameObject& object, std::string text, float fontSize, Color color,
            TextAlignment alignment) {
  auto* label = object.AddComponent<Text>();
  label->SetText(std::move(text));
  label->SetFontSize(fontSize);
  label->SetColor(color);
  label->SetAlignment(alignment);
  return label;
}

}  // namespace engine::ui
