#pragma once

#include <optional>
#include <string>
#include <vector>

namespace app {

// Everything the command line can ask of glosshop.
struct Options {
  bool headless = false;
  bool verbose = false;
  int frames = -1;  // -1: run until the game or the player ends it
  std::string dataDir;  // empty: the user's data folder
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
