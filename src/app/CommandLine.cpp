#include "app/CommandLine.h"

#include <CLI/CLI.hpp>
#include <cmath>
#include <limits>
#include <sstream>
#include <stdexcept>

#include "game/model/Progress.h"

namespace app {

namespace {

std::string VersionText() { return std::string("glosshop ") + GH_VERSION; }

// Checks that give messages a person can act on ("must be 0 or more"), not CLI11's ranges
// with 300-digit ends. `maximum` is the largest value the option takes (by default the
// largest its variable holds); `limit` says what sets it, when that is not the variable.
CLI::Validator WholeNumber(long long minimum, const std::string& what,
                           long long maximum = std::numeric_limits<int>::max(),
                           const std::string& limit = "") {
  return CLI::Validator(
      [minimum, maximum, what, limit](const std::string& text) -> std::string {
        const std::string tooLarge = "must be at most " + std::to_string(maximum) +
                                     (limit.empty() ? "" : " (" + limit + ")") + ", not " + text;
        const std::string tooSmall = "must be " + what + ", not " + text;
        const std::string notANumber = "must be a whole number, not '" + text + "'";
        try {
          std::size_t used = 0;
          const long long value = std::stoll(text, &used);
          if (used != text.size()) return notANumber;
          if (value < minimum) return tooSmall;
          if (value > maximum) return tooLarge;
        } catch (const std::out_of_range&) {
          // All digits, but beyond a long long either way.
          return text.find('-') == std::string::npos ? tooLarge : tooSmall;
        } catch (const std::exception&) {
          return notANumber;
        }
        return "";
      },
      "NUMBER");
}

// A number that a float holds: finite, and no larger than the largest float.
const CLI::Validator kFiniteNumber(
    [](const std::string& text) -> std::string {
      const std::string notANumber = "must be a number, not '" + text + "'";
      const std::string outOfRange = "must be a number between -3.4e38 and 3.4e38, not " + text;
      try {
        std::size_t used = 0;
        const double value = std::stod(text, &used);
        if (used != text.size() || !std::isfinite(value)) return notANumber;
        if (std::abs(value) > std::numeric_limits<float>::max()) return outOfRange;
      } catch (const std::out_of_range&) {
        return outOfRange;
      } catch (const std::exception&) {
        return notANumber;
      }
      return "";
    },
    "NUMBER");

const CLI::Validator kWindowSize(
    [](const std::string& text) -> std::string {
      const std::string malformed = "must look like 540x960, not '" + text + "'";
      const auto x = text.find('x');
      if (x == std::string::npos) return malformed;
      try {
        std::size_t a = 0, b = 0;
        const int w = std::stoi(text.substr(0, x), &a);
        const int h = std::stoi(text.substr(x + 1), &b);
        if (a != x || b != text.size() - x - 1) return malformed;
        if (w < 120 || h < 120 || w > 8192 || h > 8192) {
          return "must be between 120x120 and 8192x8192, not " + text;
        }
      } catch (const std::exception&) {
        return malformed;
      }
      return "";
    },
    "WxH");

const CLI::Validator kSteering(
    [](const std::string& text) -> std::string {
      if (text == "early" || text == "late") return "";
      return "must be early or late, not '" + text + "'";
    },
    "early|late");

}  // namespace

ParseResult ParseCommandLine(int argc, const char* const* argv) {
  std::vector<std::string> args;
  for (int i = 1; i < argc; ++i) args.emplace_back(argv[i]);
  return ParseCommandLine(args);
}

ParseResult ParseCommandLine(const std::vector<std::string>& args) {
  Options o;
  CLI::App cli{"Gloss Hop: hop along the fingers, paint every nail, jump into the polish.",
               "glosshop"};
  cli.set_version_flag("--version", VersionText());
  cli.get_formatter()->column_width(26);

  std::string window;
  std::string steer = "late";
  std::int64_t seed = -1;
  int level = 0;
  cli.add_flag("--headless", o.headless, "Run without a window (fixed 1/60 s frames)");
  cli.add_option("--frames", o.frames, "Stop after this many frames")
      ->check(WholeNumber(0, "0 or more"));
  cli.add_option("--data-dir", o.dataDir,
                 "Folder for the preferences, the analytics log and the game log "
                 "(default: $XDG_DATA_HOME/glosshop or ~/.local/share/glosshop)");
  cli.add_flag("--verbose", o.verbose, "Turn the game log on and show it in the terminal");
  cli.add_option("--window", window, "Window size in screen points (default 540x960)")
      ->check(kWindowSize);
  cli.add_flag("!--no-vsync", o.vsync, "Do not wait for the display between frames");
  cli.add_option("--screenshot", o.screenshot, "Save the last frame as a PNG file, then exit");
  cli.add_option("--benchmark-frames", o.benchmarkFrames,
                 "Measure this many frames and print their times")
      ->check(WholeNumber(1, "1 or more"));

  cli.add_flag("--autoplay", o.autoplay, "Let the scripted player play");
  cli.add_option("--levels", o.levels, "Stop after this many levels")
      ->check(WholeNumber(1, "1 or more"));
  cli.add_option("--aim-offset", o.aimOffset,
                 "The scripted player aims this many world units beside each nail")
      ->check(kFiniteNumber);
  cli.add_option("--steer", steer,
                 "When the scripted player lines up with the next nail: late, once the brush "
                 "has left the board (default), or early, as soon as the nail under it is done")
      ->check(kSteering);
  cli.add_option("--seed", seed, "Seed the random layouts, nails and colours")
      ->check(WholeNumber(0, "0 or more", 0xFFFFFFFFll));
  cli.add_option("--level", level, "Start a new player at this level")
      ->check(WholeNumber(1, "1 or more", game::kMaxLevel, "the highest level the game counts"));
  cli.add_flag("--no-ads", o.noAds, "Show no adverts");
  cli.add_flag("--hands", o.hands, "Five-finger hands instead of single fingers");
  cli.add_flag("--press-mode", o.pressMode, "Hold to paint instead of hopping");

  cli.add_option("--trace", o.trace, "Write what happens as JSON lines to this file");
  cli.add_flag("--dump-prefs", o.dumpPrefs, "Print the preferences store as JSON and exit");
  cli.add_flag("--json", o.json, "Print the final summary as one JSON object");
  cli.add_flag("--reset-progress", o.resetProgress,
               "Start over: the saved level and coins go, the settings stay; says what it "
               "removed and exits");

  std::vector<std::string> reversed(args.rbegin(), args.rend());  // CLI11 reads from the back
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
    message << "glosshop: " << e.what() << "\n"
            << "Run 'glosshop --help' for the options.\n";
    result.exitCode = 2;
    result.error = message.str();
    return result;
  }
  if (!window.empty()) {
    const auto x = window.find('x');
    o.windowWidth = std::stoi(window.substr(0, x));
    o.windowHeight = std::stoi(window.substr(x + 1));
  }
  o.steerEarly = steer == "early";
  if (seed >= 0) o.seed = static_cast<std::uint32_t>(seed);
  if (level > 0) o.level = level;
  result.options = o;
  return result;
}

}  // namespace app
