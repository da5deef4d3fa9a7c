#pragma once

// The rotation lives in the engine's core now, where the native analytics log uses it too;
// the browser's main reaches it by its old name until it includes the engine's header.
#include "engine/core/FileRotation.h"

namespace platform {
using engine::RotateIfLarger;
using engine::RotatingLineFile;
}  // namespace platform
