/*
 * Writes a string, size and colour into a UI text for the floating-text components, which pass
 * themselves and their type name so that the warning can say whose text is missing.
 */
#include "game/services/FloatingTextInit.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Text.h"

namespace game::detail {

void InitFloatingText(const engine::Component& part, const char* partName, engine::Text* text,
                      std::string_view txt, int fontSize, const engine::Color& color) {
  if (text == nullptr) {
    engine::Log::Warning(std::string(partName) + " on " + part.gameObject()->name() +
                         " has no text to write \"" + std::string(txt) + "\" into");
    return;
  }
  text->SetText(std::string(txt));
  text->SetFontSize(static_cast<float>(fontSize));
  text->SetColor(color);
}

}  // namespace game::detail
