#pragma once

#include <string_view>

#include "engine/math/Math.h"
#include "engine/scene/Component.h"

namespace engine {
class Text;
}

namespace game {

// The same part as TextMeshFloatingText, for a floating text built on the plain UI text. The
// floating-text service uses TextMeshFloatingText; this one is for templates that carry it.
class TextFloatingText final : public engine::Component {
 public:
  // Sets the string, the font size (canvas units) and the colour of `text`; logged and
  // skipped without a text.
  void Init(std::string_view txt, int fontSize, const engine::Color& color);

  engine::Text* text = nullptr;
};

}  // namespace game
