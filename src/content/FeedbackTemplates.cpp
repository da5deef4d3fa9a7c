/*
 * Builds two templates that have no mesh: the floating text and the source of the camera shake.
 * Neither builder captures anything, so each instance is a fresh object with the same fixed
 * settings.
 */
#include "content/FeedbackTemplates.h"

#include "engine/camera/ImpulseSource.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/services/TextMeshFloatingText.h"

namespace content {

std::function<std::unique_ptr<engine::GameObject>()> FloatingTextTemplate() {
  return [] {
    auto root = engine::GameObject::MakeDetached("TextFloatingText");
    auto* rect = root->AddComponent<engine::RectTransform>();
    rect->SetSizeDelta({900, 140});
    auto* text = root->AddComponent<engine::Text>();
    text->SetFontSize(50);
    text->SetAlignment(engine::TextAlignment::MiddleCenter);
    text->SetColor(engine::Color::White());
    // A plum shadow keeps the white rating readable over the pale boards.
    text->SetShadow({0.35f, 0.05f, 0.28f, 0.85f}, {4, -4});
    text->SetRaycastTarget(false);
    // The writer and the text sit on the same object, so the pointer stays good while that object
    // keeps both.
    root->AddComponent<game::TextMeshFloatingText>()->text = text;
    return root;
  };
}

std::function<std::unique_ptr<engine::GameObject>()> CameraShakeSourceTemplate() {
  return [] {
    auto root = engine::GameObject::MakeDetached("CameraShakeSource");
    auto* source = root->AddComponent<engine::ImpulseSource>();
    // The push is five times stronger downwards than sideways. At 18 Hz, 0.35 s leaves room for
    // about six swings.
    source->SetDefaultImpulse({0.05f, -0.25f, 0});
    source->SetDuration(0.35f);
    source->SetFrequency(18);
    return root;
  };
}

}  // namespace content
