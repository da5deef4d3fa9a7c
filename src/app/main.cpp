// glosshop: the game's executable. See README.md for the command line.

#include <cstdio>

#include "app/CommandLine.h"
#include "app/GameRunner.h"

int main(int argc, char** argv) {
  const app::ParseResult parsed = app::ParseCommandLine(argc, argv);
  if (!parsed.output.empty()) std::fputs(parsed.output.c_str(), stdout);
  if (!parsed.error.empty()) std::fputs(parsed.error.c_str(), stderr);
  if (!parsed.options) return parsed.exitCode;
  return app::Run(*parsed.options);
}
