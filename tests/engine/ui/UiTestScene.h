#pragma once

#include <string>

#include "engine/app/Application.h"
#include "engine/app/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/support/EngineWith.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace uitest {

// Builders for small UI trees: a canvas on a 1080×1920 screen (canvas units are pixels there
// unless a test changes the screen), rectangles given by the offset of their centre from the
// centre of their parent and by their size.
struct UiScene {
  testing_support::EngineWith<engine::EventSystem, engine::TweenSystem> engine;
  engine::GameObject* canvasObject = nullptr;
  engine::Canvas* canvas = nullptr;

  explicit UiScene(int screenWidth = 1080, int screenHeight = 1920) {
    engine::Screen::SetSize(screenWidth, screenHeight);
    canvasObject = engine::GameObject::Create("Canvas");
    canvas = canvasObject->AddComponent<engine::Canvas>();
  }

  engine::RectTransform* Rect(const std::string& name, engine::GameObject* parent,
                              engine::Vec2 centre, engine::Vec2 size) {
    engine::GameObject* go =
        engine::GameObject::Create(name, &(parent ? parent : canvasObject)->transform());
    auto* rt = go->AddComponent<engine::RectTransform>();
    rt->SetSizeDelta(size);
    rt->SetAnchoredPosition(centre);
    return rt;
  }

  // A rectangle that covers its parent.
  engine::RectTransform* Stretch(const std::string& name, engine::GameObject* parent) {
    auto* rt = Rect(name, parent, {0, 0}, {0, 0});
    rt->SetAnchors({0, 0}, {1, 1});
    return rt;
  }

  engine::Button* MakeButton(const std::string& name, engine::GameObject* parent,
                             engine::Vec2 centre, engine::Vec2 size) {
    auto* rt = Rect(name, parent, centre, size);
    rt->gameObject()->AddComponent<engine::Image>();
    return rt->gameObject()->AddComponent<engine::Button>();
  }

  // A full-screen menu panel with a canvas group.
  engine::CanvasGroup* Menu(const std::string& name) {
    auto* rt = Stretch(name, nullptr);
    return rt->gameObject()->AddComponent<engine::CanvasGroup>();
  }

  // Screen position (pixels) of a canvas point, for this canvas.
  engine::Vec2 Screen(engine::Vec2 canvasPoint) const {
    return canvas->CanvasToScreen(canvasPoint);
  }
};

}  // namespace uitest
