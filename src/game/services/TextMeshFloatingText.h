#pragma once

#include <string_view>

#include "engine/math/Math.h"
#include "engine/scene/Component.h"

namespace engine {
class Text;
}

namespace game {

// The text part of a floating text (the pooled "TextFloatingText" object): which UI text it
// writes. The template sets `text`; it stays valid while the pooled object lives.
class TextMeshFloatingText final : public engine::Component {
 public:
  // Sets the string, the font size (canvas units) and the colour of `text`. Without a text
  // the template is broken: logged, nothing written.
  void Init(std::string_view txt, int fontSize, const engine::Color& color);

  engine::Text* text = nullptr;
};

}  // namespace game
