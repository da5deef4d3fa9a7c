#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Math.h"
#include "platform/gl/Gl.h"

namespace platform {

class QuadBatch;

enum class FontWeight { Regular, Bold };

// The game's two faces (regular and bold) baked by stb_truetype into one coverage texture,
// with a white patch for solid quads, so that every text and flat quad of a frame shares one
// texture. Glyphs cover printable ASCII, Latin-1 and a few symbols (dashes, quotes, bullet,
// ellipsis, euro, stars, heart); any other character shows as '?'. Strings are UTF-8.
//
// Text space is in baked pixels: x to the right along the baseline from the start of a line,
// y up; a line is kBakedLineHeight tall from the lowest descender to the highest ascender.
class FontAtlas {
 public:
  static constexpr float kBakedLineHeight = 64.0f;

  // The two faces' font files, as each platform finds them (the desktop asks fontconfig,
  // the browser packs its own).
  struct Paths {
    std::string regular;
    std::string bold;
  };

  // The faces and the coverage bitmap, made from the font files without GL, so that the
  // desktop can bake them on another thread while its window opens.
  struct Baked;
  struct BakedDeleter {
    void operator()(Baked* baked) const;
  };
  using BakedAtlas = std::unique_ptr<Baked, BakedDeleter>;

  FontAtlas();
  ~FontAtlas();
  FontAtlas(const FontAtlas&) = delete;
  FontAtlas& operator=(const FontAtlas&) = delete;

  // Reads both font files and bakes the atlas; nullptr with `error` naming the file that is
  // missing or unreadable. Touches no GL and nothing shared: safe on any thread.
  static BakedAtlas Bake(const Paths& paths, std::string& error);
  // Takes a baked atlas and makes its texture in the current GL context.
  void Load(BakedAtlas baked);
  // Both in one: false with `error` as Bake gives it.
  bool Load(const Paths& paths, std::string& error);
  // Makes the texture again, from the bitmap kept since Load, in a new context: the one that
  // held it is gone (lost), so the old texture is forgotten, not deleted.
  void Restore();

  GLuint texture() const { return texture_; }
  // A texture coordinate of the white patch.
  engine::Vec2 whiteUv() const { return whiteUv_; }

  // Distance from the baseline up to the top of the line and down to its bottom (a positive
  // number), in baked pixels; they add up to kBakedLineHeight.
  float ascent(FontWeight weight) const;
  float descent(FontWeight weight) const;
  // Width of one line (no line breaks) in baked pixels, kerning included.
  float MeasureLine(std::string_view line, FontWeight weight) const;

  // Adds the glyphs of one line to `batch`: text-space point (x, y) lands at
  // origin + x * right + y * up, so `right` and `up` are the lengths of one baked pixel.
  void AppendLine(QuadBatch& batch, std::string_view line, FontWeight weight,
                  const engine::Vec3& origin, const engine::Vec3& right, const engine::Vec3& up,
                  const engine::Color& color) const;

 private:
  struct Face;
  const Face& face(FontWeight weight) const;

  void Upload();

  std::array<std::unique_ptr<Face>, 2> faces_;
  std::vector<unsigned char> pixels_;  // the coverage bitmap, for Restore
  GLuint texture_ = 0;
  int atlasWidth_ = 0;
  int atlasHeight_ = 0;
  engine::Vec2 whiteUv_{0, 0};
};

// The next code point of a UTF-8 string from byte `i` (moved past it); a malformed sequence
// gives U+FFFD and moves on by one byte.
std::uint32_t NextCodePoint(std::string_view text, std::size_t& i);

}  // namespace platform
