#pragma once

#include <string_view>

#include "engine/math/Math.h"

namespace engine {
class Component;
class Text;
}  // namespace engine

namespace game::detail {

// What both floating-text parts do in Init: write the string, the font size (canvas units) and
// the colour into `text`; without one the template is broken: logged, nothing written.
void InitFloatingText(const engine::Component& part, const char* partName, engine::Text* text,
                      std::string_view txt, int fontSize, const engine::Color& color);

}  // namespace game::detail
