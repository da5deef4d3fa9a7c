/*
 * Stores a font size, turning NaN into 0 because it fails `size > 0`.
 */
#include "engine/ui/Text.h"

namespace engine {

void Text::SetFontSize(float size) { fontSize_ = size > 0 ? size : 0.0f; }

}  // namespace engine
