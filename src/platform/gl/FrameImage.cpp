/*
 * Reads single pixels from a frame stored bottom row first, and saves the frame as a PNG through a
 * copy with its rows reversed.
 */
#include "platform/gl/FrameImage.h"

#include <stb_image_write.h>

#include <cstring>

namespace platform {

engine::Rgba8 FrameImage::At(int x, int y) const {
  if (x < 0 || y < 0 || x >= width || y >= height) return {0, 0, 0, 0};
  // Four bytes a pixel: in a 640-wide frame, (2, 1) starts at (640 + 2) * 4 = 2568.
  const std::size_t i = (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                         static_cast<std::size_t>(x)) *
                        4;
  return {rgba[i], rgba[i + 1], rgba[i + 2], rgba[i + 3]};
}

bool FrameImage::WritePng(const std::string& path, std::string& error) const {
  // The size check also keeps the row copies below from reading past the end of rgba.
  if (empty() || rgba.size() != static_cast<std::size_t>(width) * height * 4) {
    error = "there is no frame to save";
    return false;
  }
  // Files start with the top row; the frame starts with the bottom one.
  const std::size_t stride = static_cast<std::size_t>(width) * 4;
  std::vector<std::uint8_t> flipped(rgba.size());
  for (int row = 0; row < height; ++row) {
    // Row 0 of the copy takes the last stored row: with height 3, rows 0, 1, 2 come from 2, 1, 0.
    std::memcpy(flipped.data() + static_cast<std::size_t>(row) * stride,
                rgba.data() + static_cast<std::size_t>(height - 1 - row) * stride, stride);
  }
  if (stbi_write_png(path.c_str(), width, height, 4, flipped.data(), static_cast<int>(stride)) ==
      0) {
    error = "cannot write " + path;
    return false;
  }
  return true;
}

}  // namespace platform
