#include "app/CommandLine.h"

#include <CLI/CLI.hpp>

#include <sstream>

#include "engine/app/Application.h"

namespace app {

namespace {

std::string VersionText() { return std::string("glosshop ") + GH_VERSION; }

// "must be 0 or more" rather than a range with a 300-digit upper end.
const CLI::Validator kNotNegative(
    [](const std::string& text) -> std::string {
      try {
        std::size_t used = 0;
        const long long value = std::stoll(text, &used);
        if (used != text.size()) return "must be a whole number, not '" + text + "'";
        if (value < 0) return "must be 0 or more, not " + text;
      } catch (const std::exception&) {
        return "must be a whole number, not '" + text + "'";
      }
      return "";
    },
    "NUMBER >= 0");

}  // namespace

ParseResult ParseCommandLine(int argc, const char* const* argv) {
  std::vector<std::string> args;
  for (int i = 1; i < argc; ++i) args.emplace_back(argv[i]);
  return ParseCommandLine(args);
}

ParseResult ParseCommandLine(const std::vector<std::string>& args) {
  Options options;
  CLI::App cli{"Gloss Hop: hop along the fingers, paint every nail, jump into the polish.",
               "glosshop"};
  cli.set_version_flag("--version", VersionText());
  cli.add_flag("--headless", options.headless, "Run without a window (fixed 1/60 s frames)");
  cli.add_option("--frames", options.frames, "Run this many frames, then exit")
      ->check(kNotNegative);
  cli.add_option("--data-dir", options.dataDir,
                 "Folder for the preferences, the analytics log and the game log "
                 "(default: $XDG_DATA_HOME/glosshop or ~/.local/share/glosshop)");
  cli.add_flag("--verbose", options.verbose, "Write the game log to the terminal too");

  // CLI11 wants argv order reversed in a vector.
  std::vector<std::string> reversed(args.rbegin(), args.rend());
  ParseResult result;
  try {
    cli.parse(reversed);
  } catch (const CLI::CallForHelp&) {
    result.output = cli.help();
    return result;
  } catch (const CLI::CallForVersion&) {
    result.output = VersionText() + "\n";
    return result;
  } catch (const CLI::ParseError& e) {
    std::ostringstream message;
    message << "glosshop: " << e.what() << "\n" << "Run 'glosshop --help' for the options.\n";
    result.exitCode = 2;
    result.error = message.str();
    return result;
  }
  result.options = options;
  return result;
}

}  // namespace app
