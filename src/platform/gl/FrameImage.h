#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/render/Texture2D.h"

namespace platform {

// A picture of a rendered frame: width x height RGBA8 pixels, rows from the bottom of the
// screen to the top, so that At(x, y) takes the engine's screen pixels (origin bottom-left).
struct FrameImage {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgba;  // width * height * 4 bytes

  bool empty() const { return width <= 0 || height <= 0; }
  // x in [0, width), y in [0, height); outside, a transparent black pixel.
  engine::Rgba8 At(int x, int y) const;

  // Writes a PNG (top row first, as image files have it). False, with the reason in `error`,
  // when the image is empty or the file cannot be written.
  bool WritePng(const std::string& path, std::string& error) const;
};

}  // namespace platform
