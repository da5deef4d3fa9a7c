/*
 * Turns two TrueType files into one coverage bitmap, uploads it as a GL texture and lays out lines
 * of text as quads that sample it. Bake reads and rasterises on the CPU and returns a Baked; Load
 * takes that over and Upload sends it to GL. The bitmap stays in memory so that Restore can send
 * it again. MeasureLine and AppendLine both walk a line with NextCodePoint and read the same Face
 * tables, so measured and drawn widths agree. Both need a Load first, since the faces are null
 * until then.
 */
#include "platform/gl/FontAtlas.h"

// libstb's stb_truetype was built with stb_rect_pack: its rectangle type comes from there.
#include <stb_rect_pack.h>
#include <stb_truetype.h>

#include <array>
#include <fstream>
#include <unordered_map>
#include <vector>

#include "platform/gl/QuadBatch.h"

namespace platform {

namespace {

// Beyond ASCII and Latin-1: dashes, quotes, bullet, ellipsis, euro, stars, heart.
constexpr int kExtraCodePoints[] = {0x2013, 0x2014, 0x2018, 0x2019, 0x201C, 0x201D,
                                    0x2022, 0x2026, 0x20AC, 0x2605, 0x2606, 0x2665};
constexpr int kExtraCount = static_cast<int>(std::size(kExtraCodePoints));
constexpr int kWhitePatch = 4;  // rows of white below the glyphs

// Opens the file at its end, so that tellg gives the size. An empty file counts as a failure, as
// does a short read.
bool ReadFile(const std::string& path, std::vector<unsigned char>& out) {
  std::ifstream in(path, std::ios::binary | std::ios::ate);
  if (!in) return false;
  const std::streamoff size = in.tellg();
  if (size <= 0) return false;
  out.resize(static_cast<std::size_t>(size));
  in.seekg(0);
  return static_cast<bool>(in.read(reinterpret_cast<char*>(out.data()), size));
}

}  // namespace

// stb's `info` points into the bytes of `file`, which therefore have to stay in place, unchanged,
// as long as the face is used. Faces are held by unique_ptr, so handing one on moves only the
// pointer.
struct FontAtlas::Face {
  std::vector<unsigned char> file;
  stbtt_fontinfo info{};
  float scale = 1;  // font units to baked pixels
  float ascent = 0;
  float descent = 0;
  // Packed glyphs: ASCII 32..126, Latin-1 160..255, then the extras.
  std::vector<stbtt_packedchar> glyphs = std::vector<stbtt_packedchar>(95 + 96 + kExtraCount);
  std::unordered_map<std::uint32_t, int> extraIndex;

  // Position of a character in `glyphs`: 'A' (65) is at 33, U+00E9 (233) at 95 + 73 = 168, the
  // first extra at 191. Whatever the atlas lacks gets the slot of '?', 31, so the result is a
  // valid index for any input.
  int IndexOf(std::uint32_t cp) const {
    if (cp >= 32 && cp <= 126) return static_cast<int>(cp - 32);
    if (cp >= 160 && cp <= 255) return static_cast<int>(95 + cp - 160);
    auto it = extraIndex.find(cp);
    return it != extraIndex.end() ? it->second : static_cast<int>('?' - 32);
  }
  // Adjustment before `cp`, in baked pixels. A `previous` of 0 stands for the start of a line,
  // where there is no pair to kern.
  float Kern(std::uint32_t previous, std::uint32_t cp) const {
    if (previous == 0) return 0;
    return static_cast<float>(stbtt_GetCodepointKernAdvance(&info, static_cast<int>(previous),
                                                            static_cast<int>(cp))) *
           scale;
  }
};

// Defined here, where Face is complete: the unique_ptr members need its destructor, and the header
// only declares the type.
FontAtlas::FontAtlas() = default;

// The context that holds the texture must be current here.
FontAtlas::~FontAtlas() {
  if (texture_ != 0) glDeleteTextures(1, &texture_);
}

const FontAtlas::Face& FontAtlas::face(FontWeight weight) const {
  return *faces_[weight == FontWeight::Bold ? 1 : 0];
}

float FontAtlas::ascent(FontWeight weight) const { return face(weight).ascent; }
float FontAtlas::descent(FontWeight weight) const { return face(weight).descent; }

struct FontAtlas::Baked {
  std::array<std::unique_ptr<Face>, 2> faces;
  std::vector<unsigned char> pixels;  // one byte of coverage a texel, rows top first
  int width = 0;
  int height = 0;
  engine::Vec2 whiteUv{0, 0};
};

FontAtlas::BakedAtlas FontAtlas::Bake(const Paths& paths, std::string& error) {
  BakedAtlas baked(new Baked());
  auto& faces = baked->faces;
  // Regular first, then bold: face() picks by these positions.
  const std::string* files[2] = {&paths.regular, &paths.bold};
  for (int i = 0; i < 2; ++i) {
    auto f = std::make_unique<Face>();
    if (!ReadFile(*files[i], f->file)) {
      error = "cannot read the font file " + *files[i] +
              " (Debian package fonts-dejavu-core installs it)";
      return nullptr;
    }
    if (stbtt_InitFont(&f->info, f->file.data(), stbtt_GetFontOffsetForIndex(f->file.data(), 0)) ==
        0) {
      error = "the font file " + *files[i] + " is not a TrueType font";
      return nullptr;
    }
    // With this scale ascent and descent together span the 64 pixels of kBakedLineHeight.
    f->scale = stbtt_ScaleForPixelHeight(&f->info, kBakedLineHeight);
    int ascent = 0, descent = 0, gap = 0;
    stbtt_GetFontVMetrics(&f->info, &ascent, &descent, &gap);
    f->ascent = static_cast<float>(ascent) * f->scale;
    // stb gives the descent as a negative height below the baseline; the class hands it out
    // positive.
    f->descent = -static_cast<float>(descent) * f->scale;
    for (int e = 0; e < kExtraCount; ++e) {
      f->extraIndex[static_cast<std::uint32_t>(kExtraCodePoints[e])] = 95 + 96 + e;
    }
    faces[i] = std::move(f);
  }

  // Both faces into one bitmap. The glyph boxes are packed first (cheap) at growing sizes,
  // and the glyphs rendered once, into the first size that holds them all.
  stbtt_pack_range ranges[2][3] = {};
  int extras[kExtraCount];
  for (int e = 0; e < kExtraCount; ++e) extras[e] = kExtraCodePoints[e];
  for (int i = 0; i < 2; ++i) {
    stbtt_packedchar* glyphs = faces[i]->glyphs.data();
    // A range holds a pixel size, a first code point or a list of them, a count and the place its
    // glyphs go to. The offsets 0, 95 and 191 must match Face::IndexOf.
    ranges[i][0] = {kBakedLineHeight, 32, nullptr, 95, glyphs, 0, 0};
    ranges[i][1] = {kBakedLineHeight, 160, nullptr, 96, glyphs + 95, 0, 0};
    ranges[i][2] = {kBakedLineHeight, 0, extras, kExtraCount, glyphs + 95 + 96, 0, 0};
  }
  const int perFace = static_cast<int>(faces[0]->glyphs.size());
  // 95 + 96 + 12 = 203 glyphs a face, so 406 boxes for the two.
  std::vector<stbrp_rect> rects(static_cast<std::size_t>(perFace) * 2);
  const int sizes[][2] = {{1024, 512}, {1024, 1024}, {2048, 1024}, {2048, 2048}, {4096, 2048}};
  std::vector<unsigned char>& pixels = baked->pixels;
  for (const auto& size : sizes) {
    const int width = size[0];
    const int height = size[1];
    // Cleared for each attempt. The packer is told `height` without the extra rows, so no glyph
    // can land on the white patch.
    pixels.assign(static_cast<std::size_t>(width) * (height + kWhitePatch), 0);
    stbtt_pack_context context;
    if (stbtt_PackBegin(&context, pixels.data(), width, height, width, 1, nullptr) == 0) break;
    // Doubles the horizontal resolution of the glyphs. It has to be set before the boxes are
    // gathered, because it widens them.
    stbtt_PackSetOversampling(&context, 2, 1);
    int counts[2] = {0, 0};
    for (int i = 0; i < 2; ++i) {
      // Bold's boxes follow directly after the regular ones; counts[0] is already known when i is
      // 1.
      counts[i] = stbtt_PackFontRangesGatherRects(&context, &faces[i]->info, ranges[i], 3,
                                                  rects.data() + (i == 0 ? 0 : counts[0]));
    }
    const int gathered = counts[0] + counts[1];
    // One call for both faces, so that their boxes are placed without overlapping.
    stbtt_PackFontRangesPackRects(&context, rects.data(), gathered);
    bool fits = true;
    for (int r = 0; r < gathered; ++r) fits = fits && rects[static_cast<std::size_t>(r)].was_packed;
    if (fits) {
      for (int i = 0; i < 2; ++i) {
        stbtt_PackFontRangesRenderIntoRects(&context, &faces[i]->info, ranges[i], 3,
                                            rects.data() + (i == 0 ? 0 : counts[0]));
      }
      baked->width = width;
      baked->height = height + kWhitePatch;
    }
    // Frees the packer's working memory, so it also runs for a size that was too small.
    stbtt_PackEnd(&context);
    if (fits) break;
  }
  // The width is set only by a size that held every glyph.
  if (baked->width == 0) {
    error =
        "the glyphs of " + paths.regular + " and " + paths.bold + " do not fit a 4096x2048 atlas";
    return nullptr;
  }
  const std::size_t whiteStart =
      static_cast<std::size_t>(baked->width) * (baked->height - kWhitePatch);
  std::fill(pixels.begin() + static_cast<std::ptrdiff_t>(whiteStart), pixels.end(), 255);
  // The middle of the four white rows, so that linear filtering blends white with white. For a
  // 1024x512 packing the full height is 516 and v is 514 / 516.
  baked->whiteUv = {0.5f, (static_cast<float>(baked->height) - kWhitePatch * 0.5f) /
                              static_cast<float>(baked->height)};
  return baked;
}

// Lives here because `delete` needs the complete Baked.
void FontAtlas::BakedDeleter::operator()(Baked* baked) const { delete baked; }

// Takes over the contents of `baked`, which must not be null. Unlike Bake it calls GL, so it
// belongs on the thread that has the context.
void FontAtlas::Load(BakedAtlas baked) {
  faces_ = std::move(baked->faces);
  atlasWidth_ = baked->width;
  atlasHeight_ = baked->height;
  whiteUv_ = baked->whiteUv;
  pixels_ = std::move(baked->pixels);
  Upload();
}

void FontAtlas::Restore() {
  texture_ = 0;
  Upload();
}

void FontAtlas::Upload() {
  glGenTextures(1, &texture_);
  glBindTexture(GL_TEXTURE_2D, texture_);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, atlasWidth_, atlasHeight_, 0, GL_RED, GL_UNSIGNED_BYTE,
               pixels_.data());
  // Back to GL's default, which other uploads may count on.
  glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
  // Only level 0 exists, so the filter must be one without mipmaps; GL's default minifying filter
  // would leave the texture incomplete.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

bool FontAtlas::Load(const Paths& paths, std::string& error) {
  BakedAtlas baked = Bake(paths, error);
  if (!baked) return false;
  Load(std::move(baked));
  return true;
}

// Packed advances are already in baked pixels, so only the kerning is scaled, inside Kern. An
// empty line measures 0.
float FontAtlas::MeasureLine(std::string_view line, FontWeight weight) const {
  const Face& f = face(weight);
  float width = 0;
  std::uint32_t previous = 0;
  for (std::size_t i = 0; i < line.size();) {
    const std::uint32_t cp = NextCodePoint(line, i);
    width += f.Kern(previous, cp) + f.glyphs[static_cast<std::size_t>(f.IndexOf(cp))].xadvance;
    previous = cp;
  }
  return width;
}

// Moves a pen along the baseline: Kern shifts it before each glyph, and stbtt_GetPackedQuad then
// advances it while giving the glyph's box and texture coordinates.
void FontAtlas::AppendLine(QuadBatch& batch, std::string_view line, FontWeight weight,
                           const engine::Vec3& origin, const engine::Vec3& right,
                           const engine::Vec3& up, const engine::Color& color) const {
  const Face& f = face(weight);
  float x = 0;
  float y = 0;
  std::uint32_t previous = 0;
  for (std::size_t i = 0; i < line.size();) {
    const std::uint32_t cp = NextCodePoint(line, i);
    x += f.Kern(previous, cp);
    previous = cp;
    stbtt_aligned_quad q;
    // stb measures y downwards from the baseline; text space has it upwards.
    stbtt_GetPackedQuad(f.glyphs.data(), atlasWidth_, atlasHeight_, f.IndexOf(cp), &x, &y, &q, 0);
    // A glyph without ink needs no quad. The pen has already moved past it, so the gap remains.
    if (cp == ' ' || q.x1 <= q.x0) continue;
    const auto at = [&](float tx, float ty) { return origin + right * tx + up * ty; };
    // Corners run lower left, upper left, upper right, lower right. q.y1 is the lower edge in
    // stb's downward y, so it is negated and paired with t1.
    batch.Add({at(q.x0, -q.y1), at(q.x0, -q.y0), at(q.x1, -q.y0), at(q.x1, -q.y1)}, {q.s0, q.t1},
              {q.s1, q.t0}, color);
  }
}

// `i` must be less than the size of `text`. The lead byte tells the length and gives the top bits,
// and each following byte adds six: C3 A9 starts with 3, then (3 << 6) | 0x29 = 0xE9, and `i`
// moves by 2.
std::uint32_t NextCodePoint(std::string_view text, std::size_t& i) {
  constexpr std::uint32_t kReplacement = 0xFFFD;
  const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
  const unsigned char lead = byte(i);
  int length = 0;
  std::uint32_t cp = 0;
  if (lead < 0x80) {
    ++i;
    return lead;
  } else if ((lead & 0xE0) == 0xC0) {
    length = 2;
    cp = lead & 0x1F;
  } else if ((lead & 0xF0) == 0xE0) {
    length = 3;
    cp = lead & 0x0F;
  } else if ((lead & 0xF8) == 0xF0) {
    length = 4;
    cp = lead & 0x07;
  } else {
    ++i;
    return kReplacement;
  }
  // A sequence cut off by the end of the text is malformed; without this test the loop below would
  // read past the end.
  if (i + static_cast<std::size_t>(length) > text.size()) {
    ++i;
    return kReplacement;
  }
  for (int k = 1; k < length; ++k) {
    const unsigned char next = byte(i + static_cast<std::size_t>(k));
    // Skipping only the lead byte keeps what follows: C3 41 gives U+FFFD, then 'A'.
    if ((next & 0xC0) != 0x80) {
      ++i;
      return kReplacement;
    }
    cp = (cp << 6) | (next & 0x3F);
  }
  i += static_cast<std::size_t>(length);
  return cp;
}

}  // namespace platform
