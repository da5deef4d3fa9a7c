#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/math/Math.h"

namespace engine {

// One texel: red, green, blue, alpha bytes.
struct Rgba8 {
  std::uint8_t r = 0, g = 0, b = 0, a = 255;

  // Rounds each channel of a 0..1 colour to a byte (clamped).
  static Rgba8 FromColor(const Color& c);
  Color ToColor() const;
  friend bool operator==(const Rgba8&, const Rgba8&) = default;
};

// A width x height image of RGBA8 texels, row by row from v = 0 (the bottom row, as a GPU
// expects it) to v = 1. The version grows whenever texels change, so a renderer uploads
// only changed textures. id() is unique for the life of the process (a copy is a new
// texture with an id of its own), so a renderer can tell a texture made at the address of a
// freed one from the one that was there.
class Texture2D {
 public:
  // A size below 1 (or above 8192) is logged and clamped.
  Texture2D(int width, int height, Rgba8 fill = Rgba8{255, 255, 255, 255});
  Texture2D(const Texture2D& other);
  // Takes the other's size, texels and name; keeps its own id and moves its version on.
  Texture2D& operator=(const Texture2D& other);

  int width() const { return width_; }
  int height() const { return height_; }
  std::uint64_t id() const { return id_; }
  std::uint64_t version() const { return version_; }
  const std::string& name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }

  // x in [0, width), y in [0, height).
  Rgba8 GetPixel(int x, int y) const;
  // Bumps the version only when the texel changes.
  void SetPixel(int x, int y, Rgba8 value);
  void Fill(Rgba8 value);

  // Direct access for bulk writers (painting): call MarkChanged after writing.
  const Rgba8* data() const { return texels_.data(); }
  Rgba8* mutableData() { return texels_.data(); }
  void MarkChanged() { ++version_; }

 private:
  int width_;
  int height_;
  std::uint64_t id_;
  std::uint64_t version_ = 1;
  std::string name_;
  std::vector<Rgba8> texels_;
};

}  // namespace engine
