/*
 * Settles which regular and bold font files to use and writes a note saying how each was chosen. A
 * path supplied by the caller wins; otherwise fontconfig is asked, and its answer is accepted only
 * after checks on the matched face; failing that, a fixed Debian path is used. That last path is
 * not tested for existence here, so a filled-in result does not prove that the file can be opened.
 */
#include "platform/desktop/SystemFonts.h"

#include <fontconfig/fontconfig.h>
#include <strings.h>
#include <unistd.h>

#include <cstdlib>
#include <memory>

namespace platform {

namespace {

constexpr const char* kFamily = "DejaVu Sans";

struct ConfigDeleter {
  void operator()(FcConfig* config) const { FcConfigDestroy(config); }
};
struct PatternDeleter {
  void operator()(FcPattern* pattern) const { FcPatternDestroy(pattern); }
};
using ConfigPtr = std::unique_ptr<FcConfig, ConfigDeleter>;
using PatternPtr = std::unique_ptr<FcPattern, PatternDeleter>;

// Null means that the configuration could not be loaded. A named file is parsed into an empty
// configuration, so the system's own is not mixed in, and its fonts must then be built before
// matching can find them.
ConfigPtr LoadConfig(const std::string& configFile) {
  if (configFile.empty()) return ConfigPtr(FcInitLoadConfigAndFonts());
  ConfigPtr config(FcConfigCreate());
  if (!config) return nullptr;
  const auto* file = reinterpret_cast<const FcChar8*>(configFile.c_str());
  if (FcConfigParseAndLoad(config.get(), file, FcTrue) != FcTrue) return nullptr;
  if (FcConfigBuildFonts(config.get()) != FcTrue) return nullptr;
  return config;
}

// The file of DejaVu Sans at `weight` in `config`, or empty. fontconfig always offers its
// closest font, whatever its family, so the match is checked: the family, about the weight,
// upright and of normal width, TrueType, the first face of its file, and a file there.
std::string FindFace(FcConfig* config, int weight) {
  PatternPtr pattern(FcPatternCreate());
  if (!pattern) return "";
  FcPatternAddString(pattern.get(), FC_FAMILY, reinterpret_cast<const FcChar8*>(kFamily));
  FcPatternAddInteger(pattern.get(), FC_WEIGHT, weight);
  FcPatternAddInteger(pattern.get(), FC_SLANT, FC_SLANT_ROMAN);
  FcPatternAddInteger(pattern.get(), FC_WIDTH, FC_WIDTH_NORMAL);
  FcPatternAddBool(pattern.get(), FC_SCALABLE, FcTrue);
  // Both substitutions must run before the match: the first applies the configuration's rules, the
  // second fills in what the pattern still leaves unset.
  if (FcConfigSubstitute(config, pattern.get(), FcMatchPattern) != FcTrue) return "";
  FcDefaultSubstitute(pattern.get());
  FcResult result = FcResultNoMatch;
  PatternPtr match(FcFontMatch(config, pattern.get(), &result));
  if (!match || result != FcResultMatch) return "";

  bool named = false;  // a font has a family name in each language it names
  FcChar8* family = nullptr;
  for (int i = 0; FcPatternGetString(match.get(), FC_FAMILY, i, &family) == FcResultMatch; ++i) {
    named = named || strcasecmp(reinterpret_cast<const char*>(family), kFamily) == 0;
  }
  FcChar8* format = nullptr;
  FcChar8* file = nullptr;
  // Width and index start at values that pass the check below, so a match that omits them is still
  // accepted; one without a weight or slant is turned down.
  int foundWeight = -1, slant = -1, width = FC_WIDTH_NORMAL, index = 0;
  if (!named || FcPatternGetString(match.get(), FC_FILE, 0, &file) != FcResultMatch ||
      FcPatternGetInteger(match.get(), FC_WEIGHT, 0, &foundWeight) != FcResultMatch ||
      FcPatternGetInteger(match.get(), FC_SLANT, 0, &slant) != FcResultMatch) {
    return "";
  }
  FcPatternGetInteger(match.get(), FC_WIDTH, 0, &width);
  FcPatternGetInteger(match.get(), FC_INDEX, 0, &index);
  const bool trueType =
      FcPatternGetString(match.get(), FC_FONTFORMAT, 0, &format) == FcResultMatch &&
      strcasecmp(reinterpret_cast<const char*>(format), "TrueType") == 0;
  // Book and Regular, or Demibold and Bold, are the same face to the eye; ExtraLight is not.
  if (std::abs(foundWeight - weight) > 20 || slant != FC_SLANT_ROMAN || width != FC_WIDTH_NORMAL ||
      index != 0 || !trueType) {
    // On fontconfig's scale Regular is 80 and Bold 200: Book at 75 and Demibold at 180 pass, the
    // latter exactly at the limit of 20, while ExtraLight at 40 fails.
    return "";
  }
  // The pattern owns the characters behind `file`, so they are copied before `match` is released
  // on return.
  const std::string path = reinterpret_cast<const char*>(file);
  return ::access(path.c_str(), R_OK) == 0 ? path : "";
}

}  // namespace

FontAtlas::Paths DebianFontPaths() {
  return {.regular = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
          .bold = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"};
}

SystemFonts FindSystemFonts(const FontAtlas::Paths& wanted, const std::string& configFile) {
  SystemFonts found;
  found.paths = wanted;
  if (!wanted.regular.empty() && !wanted.bold.empty()) {
    found.note = "fonts as given: " + wanted.regular + ", " + wanted.bold;
    return found;
  }
  const ConfigPtr config = LoadConfig(configFile);
  const FontAtlas::Paths debian = DebianFontPaths();
  // `path` refers into `found.paths`, so assigning to it in the loop fills the result directly.
  struct Face {
    std::string& path;
    const std::string& fallback;
    int weight;
    const char* name;
  };
  Face faces[] = {{found.paths.regular, debian.regular, FC_WEIGHT_REGULAR, "regular"},
                  {found.paths.bold, debian.bold, FC_WEIGHT_BOLD, "bold"}};
  for (Face& face : faces) {
    if (!found.note.empty()) found.note += "; ";
    if (!face.path.empty()) {
      found.note += std::string(face.name) + " " + face.path + " as given";
      continue;
    }
    // A configuration that failed to load counts as a face not found, so the fallback below covers
    // both cases.
    face.path = config ? FindFace(config.get(), face.weight) : "";
    if (!face.path.empty()) {
      found.note += std::string(face.name) + " " + face.path + " from fontconfig";
    } else {
      face.path = face.fallback;
      found.note += std::string(face.name) + " " + face.path + " (fontconfig has no " + kFamily +
                    " " + face.name + (config ? "" : ": its configuration did not load") + ")";
    }
  }
  return found;
}

}  // namespace platform
