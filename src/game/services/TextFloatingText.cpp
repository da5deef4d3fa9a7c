#include "game/services/TextFloatingText.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Text.h"

namespace game {

void TextFloatingText::Init(std::string_view txt, int fontSize, const engine::Color& color) {
  if (text == nullptr) {
    engine::Log::Warning("TextFloatingText on " + gameObject()->name() +
                         " has no text to write \"" + std::string(txt) + "\" into");
    return;
  }
  text->SetText(std::string(txt));
  text->SetFontSize(static_cast<float>(fontSize));
  text->SetColor(color);
}

}  // namespace game
