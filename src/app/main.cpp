// glosshop: the game's executable. See README.md for the command line.

#include <cstdio>
#include <new>

#include "app/CommandLine.h"
#include "app/GameRunner.h"

int main(int argc, char** argv) {
  // A run that runs out of memory once the game is up says so itself (app::Run); this is for
  // the moments before and after.
  try {
    const app::ParseResult parsed = app::ParseCommandLine(argc, argv);
    if (!parsed.output.empty()) std::fputs(parsed.output.c_str(), stdout);
    if (!parsed.error.empty()) std::fputs(parsed.error.c_str(), stderr);
    if (!parsed.options) return parsed.exitCode;
    return app::Run(*parsed.options);
  } catch (const std::bad_alloc&) {
    std::fputs("glosshop: out of memory\n", stderr);
    return app::kExitFailed;
  }
}
