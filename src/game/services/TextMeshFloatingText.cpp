/*
 * Hands its text pointer and type name to the shared helper, which does the writing.
 */
#include "game/services/TextMeshFloatingText.h"

#include "game/services/FloatingTextInit.h"

namespace game {

void TextMeshFloatingText::Init(std::string_view txt, int fontSize, const engine::Color& color) {
  detail::InitFloatingText(*this, "TextMeshFloatingText", text, txt, fontSize, color);
}

}  // namespace game
