/*
 * Builds two small feedback objects in code: each function returns a lambda that captures nothing,
 * and every call of it makes a new detached object owned by the caller, so instances share no
 * state.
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
    // A plum rim and a shadow under it keep the white rating readable over the pale course, the
    // brush and a star alike.
    text->SetShadow({0.30f, 0.04f, 0.24f, 0.6f}, {4, -5});
    text->SetOutline({0.35f, 0.05f, 0.28f, 0.95f}, 4);
    text->SetRaycastTarget(false);
    // The Text has to be added before this, because its pointer is handed over here; both
    // components sit on the same object.
    root->AddComponent<game::TextMeshFloatingText>()->text = text;
    return root;
  };
}

std::function<std::unique_ptr<engine::GameObject>()> CameraShakeSourceTemplate() {
  return [] {
    auto root = engine::GameObject::MakeDetached("CameraShakeSource");
    auto* source = root->AddComponent<engine::ImpulseSource>();
    source->SetDefaultImpulse({0.05f, -0.25f, 0});
    source->SetDuration(0.35f);
    // At 18 Hz, the 0.35 s above holds about six swings (18 x 0.35 = 6.3), so changing either
    // value changes that count.
    source->SetFrequency(18);
    return root;
  };
}

}  // namespace content
