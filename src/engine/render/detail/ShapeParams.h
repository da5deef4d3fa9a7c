#pragma once

#include <string_view>

namespace engine::detail {

// Parameter checks of the procedural meshes: a bad value is logged and replaced.
int AtLeast(int value, int minimum, std::string_view what);
float Positive(float value, std::string_view what);

}  // namespace engine::detail
