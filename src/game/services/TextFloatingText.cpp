/*
 * Forwards to the shared helper, passing this component's type name for the missing-text warning.
 */
#include "game/services/TextFloatingText.h"

#include "game/services/FloatingTextInit.h"

namespace game {

void TextFloatingText::Init(std::string_view txt, int fontSize, const engine::Color& color) {
  detail::InitFloatingText(*this, "TextFloatingText", text, txt, fontSize, color);
}

}  // namespace game
