#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace app {

// Everything the command line can ask of glosshop.
struct Options {
  // ---- Where and how it runs ----
  bool headless = false;  // no window: fixed 1/60 s frames
  int frames = -1;        // stop after this many frames (-1: no limit)
  std::string dataDir;    // empty: the user's data folder
  bool verbose = false;   // the game log on the terminal too
  int windowWidth = 540;  // the window, in screen points
  int windowHeight = 960;
  bool vsync = true;
  std::string screenshot;   // save the last frame as PNG (needs a window)
  int benchmarkFrames = 0;  // measure this many frames and print their statistics

  // ---- Who plays, and what ----
  bool autoplay = false;    // the scripted player
  int levels = -1;          // stop after this many levels (-1: 3 for a headless demo)
  float aimOffset = 0.0f;   // the scripted player aims this far beside the nails
  bool steerEarly = false;  // ... and lines up with the next nail while still on the board
  std::optional<std::uint32_t> seed;
  std::optional<int> level;  // start a new player at this level
  bool noAds = false;
  bool hands = false;      // five-finger hands instead of single fingers
  bool pressMode = false;  // hold to paint instead of hopping

  // ---- Reports ----
  std::string trace;       // JSON lines of what happened
  bool dumpPrefs = false;  // print the preferences store as JSON and exit
  bool json = false;       // the final summary as one JSON object

  // ---- Instead of playing ----
  bool resetProgress = false;  // the saved player becomes a new one; then exit
};

// The outcome of reading the command line: options to run with, or an exit code (0 after
// --help or --version, 2 for a bad value) with the text to print.
struct ParseResult {
  std::optional<Options> options;
  int exitCode = 0;
  std::string output;  // for stdout (help, version)
  std::string error;   // for stderr
};

ParseResult ParseCommandLine(int argc, const char* const* argv);
ParseResult ParseCommandLine(const std::vector<std::string>& args);  // args without argv[0]

}  // namespace app
