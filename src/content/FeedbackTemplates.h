#pragma once

#include <functional>
#include <memory>

namespace engine {
class GameObject;
}

namespace content {

// The floating UI text ("TextFloatingText"): a RectTransform 900 x 140 canvas units, a centred
// white engine::Text and the TextMeshFloatingText that writes it. It lets pointers through.
std::function<std::unique_ptr<engine::GameObject>()> FloatingTextTemplate();

// The camera shake source ("CameraShakeSource"): an impulse source of a short, mostly vertical
// shake (0.25 units, 0.35 s, 18 Hz).
std::function<std::unique_ptr<engine::GameObject>()> CameraShakeSourceTemplate();

}  // namespace content
