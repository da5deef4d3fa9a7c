#pragma once

#include <string>

#include "platform/gl/FontAtlas.h"

namespace platform {

// Where the game's two faces (DejaVu Sans and DejaVu Sans Bold) are on this system.
struct SystemFonts {
  FontAtlas::Paths paths;
  // One line for the game log: where each face was found, or that fontconfig had none and
  // the usual Debian path is tried instead.
  std::string note;
};

// The usual Debian paths (fonts-dejavu-core), tried when fontconfig does not know a face.
FontAtlas::Paths DebianFontPaths();

// Asks fontconfig for each face that `wanted` leaves empty (a path given is kept as it is):
// DejaVu Sans of the right weight, upright, as a TrueType file the atlas can read (the first
// face of the file). A face that fontconfig does not have, whatever it offers instead, gets
// its Debian path. `configFile` names the fontconfig configuration to read; empty: the
// system's own (FONTCONFIG_FILE, else fonts.conf). The configuration is loaded for this call
// alone and nothing of it is kept, so that any thread may call it (the desktop's font bake
// does, while the window opens).
SystemFonts FindSystemFonts(const FontAtlas::Paths& wanted, const std::string& configFile = "");

}  // namespace platform
