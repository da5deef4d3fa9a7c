/*
 * Turns the program's arguments into an Options to run with, or into a text and an exit code.
 * ParseCommandLine declares the options on a CLI11 app, each bound to a field of Options or to a
 * local variable whose value is translated after the parse. The validators run inside cli.parse,
 * before a value is stored, and return an empty string for a good value or else the message to
 * show. The conversions after the parse rely on those checks. HelpFormatter and HelpSections both
 * lay out their entries with HelpEntry, so the option list and the fixed sections line up.
 */
#include "app/CommandLine.h"

#include <CLI/CLI.hpp>
#include <cmath>
#include <limits>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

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
  // The lambda copies its bounds and wording, because it runs during the parse, when the strings
  // passed in by reference may be gone.
  return CLI::Validator(
      [minimum, maximum, what, limit](const std::string& text) -> std::string {
        // The messages are built before the try so that the handlers can use them too. With the
        // seed's maximum, 4294967296 gives "must be at most 4294967295, not 4294967296".
        const std::string tooLarge = "must be at most " + std::to_string(maximum) +
                                     (limit.empty() ? "" : " (" + limit + ")") + ", not " + text;
        const std::string tooSmall = "must be " + what + ", not " + text;
        const std::string notANumber = "must be a whole number, not '" + text + "'";
        try {
          std::size_t used = 0;
          const long long value = std::stoll(text, &used);
          // stoll stops quietly at the first character it cannot use: "12abc" yields 12 with
          // `used` at 2 of 5, and "1.5" yields 1 with `used` at 1 of 3. Comparing with the full
          // length rejects both.
          if (used != text.size()) return notANumber;
          if (value < minimum) return tooSmall;
          if (value > maximum) return tooLarge;
        } catch (const std::out_of_range&) {
          // All digits, but beyond a long long either way.
          return text.find('-') == std::string::npos ? tooLarge : tooSmall;
        } catch (const std::exception&) {
          // Text without a leading number, such as "abc" or nothing at all, ends here. The
          // out_of_range handler has to come first, since that type is a std::exception as well.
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
        // stod also reads the words "inf" and "nan", so having used the whole text is not enough
        // to make it a usable number.
        if (used != text.size() || !std::isfinite(value)) return notANumber;
        // The text is read as a double so that a value too large for a float can be told from one
        // that fits: 1e39 is a valid double but is refused here. 1e400 is beyond a double too,
        // makes stod throw, and gets the same message.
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
      // The first 'x' splits the text. In "540x960" it is at index 3, so the width must use 3
      // characters and the height 7 - 3 - 1 = 3; "540x960x2" fails because the height stops before
      // the second 'x'.
      const auto x = text.find('x');
      if (x == std::string::npos) return malformed;
      try {
        std::size_t a = 0, b = 0;
        const int w = std::stoi(text.substr(0, x), &a);
        const int h = std::stoi(text.substr(x + 1), &b);
        if (a != x || b != text.size() - x - 1) return malformed;
        // Each side is checked by itself and the ends are included, so 120x8192 passes.
        if (w < 120 || h < 120 || w > 8192 || h > 8192) {
          return "must be between 120x120 and 8192x8192, not " + text;
        }
      } catch (const std::exception&) {
        // A side without digits and one too large for an int both end here, so a huge number is
        // reported as malformed and not as out of range.
        return malformed;
      }
      return "";
    },
    "WxH");

// The match is exact, case included. ParseCommandLine relies on this: it compares with "early"
// only and takes anything else as late.
const CLI::Validator kSteering(
    [](const std::string& text) -> std::string {
      if (text == "early" || text == "late") return "";
      return "must be early or late, not '" + text + "'";
    },
    "early|late");

// The text of `text` broken into lines of at most `width` characters (a longer word stands on
// a line of its own).
std::vector<std::string> Wrap(const std::string& text, std::size_t width) {
  std::vector<std::string> lines;
  // Reading word by word drops the original spacing, so line breaks and runs of blanks in the text
  // become single blanks.
  std::istringstream words(text);
  std::string line;
  for (std::string word; words >> word;) {
    // The 1 is the blank between the words: "hello" and "world" need 11 characters, so they share
    // a line at width 11 but not at 10. Testing for an empty line first keeps an overlong word
    // from leaving a blank line before it.
    if (!line.empty() && line.size() + 1 + word.size() > width) {
      lines.push_back(line);
      line.clear();
    }
    line += (line.empty() ? "" : " ") + word;
  }
  // The last line never met a word that overflowed it, so it is added here. Empty text gives no
  // lines at all.
  if (!line.empty()) lines.push_back(line);
  return lines;
}

constexpr std::size_t kHelpColumn = 26;  // where the descriptions start
constexpr std::size_t kHelpWidth = 79;   // the longest line of the help

// One entry of the help: `name` on the left, `text` wrapped beside it (below it, when fewer
// than two blanks would part them: help2man reads two as the end of the name).
std::string HelpEntry(const std::string& name, const std::string& text) {
  std::string entry = "  " + name;
  // The descriptions get the 79 - 26 = 53 characters right of the names.
  const std::vector<std::string> lines = Wrap(text, kHelpWidth - kHelpColumn);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    // "  --frames N" is 12 characters long, so its text follows on the same line after 14 blanks.
    // "  ~/.local/share/glosshop" is 25 long, and 25 + 2 exceeds 26, so its text starts on the
    // next line.
    if (i > 0 || entry.size() + 2 > kHelpColumn) {
      entry += "\n";
      entry.append(kHelpColumn, ' ');
    } else {
      // The test above leaves at most 24 characters in `entry` here, so this unsigned subtraction
      // cannot wrap around.
      entry.append(kHelpColumn - entry.size(), ' ');
    }
    entry += lines[i];
  }
  return entry + "\n";
}

// CLI11's layout with the usage first (as help2man, which makes the man page from this text,
// reads it), "-h, --help", each option's value named by its option_text, and the
// descriptions wrapped to the terminal's usual 80 columns.
class HelpFormatter : public CLI::Formatter {
 public:
  // CLI11 calls this from cli.help(). Options come in the order they were declared, with no
  // grouping, and the mode is ignored.
  std::string make_help(const CLI::App* app, std::string name, CLI::AppFormatMode) const override {
    std::string help = "Usage: " + name + " [OPTIONS]\n\n";
    for (const std::string& line : Wrap(app->get_description(), kHelpWidth)) help += line + "\n";
    help += "\nOptions:\n";
    for (const CLI::Option* option : app->get_options()) {
      std::string names;
      for (const std::string& flag : option->get_snames())
        names += (names.empty() ? "-" : ", -") + flag;
      for (const std::string& flag : option->get_lnames())
        names += (names.empty() ? "--" : ", --") + flag;
      // Only option_text is read, so the validators' own type names, such as NUMBER, do not
      // appear. It is empty for the flags, which then show their names alone.
      const std::string value = option->get_option_text();
      help += HelpEntry(names + (value.empty() ? "" : " " + value), option->get_description());
    }
    return help + "\n" + app->get_footer();
  }
};

// What the help says after the options: the keys, the environment, the exit codes and the
// files. The section titles are help2man's ("Environment:" and "Files:" become the man page's
// sections of those names).
std::string HelpSections() {
  std::string text = "Keys in the window:\n";
  text += HelpEntry("Esc", "Pause during play; on the pause menu, resume (the back key)");
  text += HelpEntry("F11", "Fullscreen on or off");
  text += HelpEntry("F12", "Save a screenshot in the data folder (screenshot-N.png)");
  text += "\nExit status:\n";
  // The codes are written out by hand, apart from the constants that Run returns, so a change to
  // either has to be made in both.
  text += HelpEntry("0", "The run went as asked and its progress is saved");
  text +=
      HelpEntry("1",
                "The run could not be made: the data folder cannot be used or locked, the "
                "window or the screenshot failed, or --dump-prefs found a store it cannot read");
  text += HelpEntry("2", "A bad command line");
  text += HelpEntry("3",
                    "The game played, but its last save failed: the progress of this run is not "
                    "in the data folder");
  text += HelpEntry("4", "Another copy of the game is using the data folder");
  text += "\nEnvironment:\n";
  text += HelpEntry("GLOSSHOP_ASSETS",
                    "The folder of the game's assets (scene.json, ...), instead of the one the "
                    "game was installed or built with");
  text += HelpEntry("XDG_DATA_HOME",
                    "The data folder is $XDG_DATA_HOME/glosshop when it is an absolute path (a "
                    "relative one is ignored), else ~/.local/share/glosshop");
  text += HelpEntry("NO_COLOR", "When set, the terminal's messages carry no colour");
  text += "\nFiles:\n";
  text += HelpEntry("~/.local/share/glosshop",
                    "The data folder (--data-dir, XDG_DATA_HOME), which holds prefs.sqlite (the "
                    "preferences store: the save game, the mute switches), glosshop.log (the game "
                    "log of the last run), analytics.jsonl (level starts and ends, one JSON line "
                    "each), the F12 screenshots and glosshop.lock (held by the running game, so "
                    "that a second copy on the same folder stops with exit status 4)");
  return text;
}

}  // namespace

ParseResult ParseCommandLine(int argc, const char* const* argv) {
  std::vector<std::string> args;
  // Starts at 1 to skip the program's name. With no further arguments the list is empty and the
  // parse yields the default options.
  for (int i = 1; i < argc; ++i) args.emplace_back(argv[i]);
  return ParseCommandLine(args);
}

ParseResult ParseCommandLine(const std::vector<std::string>& args) {
  // Kept apart from the result until the parse has succeeded: a caller knows that there is a run
  // to make by `options` holding a value.
  Options o;
  CLI::App cli{
      "Gloss Hop: hop along the fingers, paint every nail, jump into the polish. A one-finger "
      "game: touch (or click) to start a level, slide sideways to steer the brush onto each "
      "marked nail. With a display it opens the game's window; without one it says so and plays "
      "three levels headless with the scripted player.",
      "glosshop"};
  cli.formatter(std::make_shared<HelpFormatter>());
  cli.set_help_flag("-h,--help", "Print this help and exit");
  cli.set_version_flag("--version", VersionText(), "Print the version and exit");
  cli.footer(HelpSections());

  std::string window;
  std::string steer = "late";
  // Wider than the 32-bit seed, so that -1 can mean "not given" beside the full range from 0 to
  // 4294967295. In the same way 0 means "not given" for `level`, whose check starts at 1.
  std::int64_t seed = -1;
  int level = 0;
  bool noVsync = false;
  cli.add_flag("--headless", o.headless, "Run without a window (fixed 1/60 s frames)");
  // The check starts at 0, so the default of -1, no limit, cannot be typed; it stays in place when
  // the option is absent.
  cli.add_option("--frames", o.frames, "Stop after N frames")
      ->option_text("N")
      ->check(WholeNumber(0, "0 or more"));
  cli.add_option("--data-dir", o.dataDir,
                 "The folder for the preferences, the analytics log and the game log (default: "
                 "$XDG_DATA_HOME/glosshop or ~/.local/share/glosshop)")
      ->option_text("DIR");
  cli.add_flag("--verbose", o.verbose, "Turn the game log on and show it in the terminal");
  cli.add_option("--window", window, "The window's size in screen points (default 540x960)")
      ->option_text("WxH")
      ->check(kWindowSize);
  cli.add_flag("--no-vsync", noVsync, "Do not wait for the display between frames");
  cli.add_option("--screenshot", o.screenshot,
                 "Save the last frame as a PNG file, then exit (with --frames N)")
      ->option_text("FILE");
  // At least 1, because 0 is the field's value for no measurement.
  cli.add_option("--benchmark-frames", o.benchmarkFrames,
                 "Measure N frames and print their times (median, P90, P99, slow frames) and "
                 "when each step of the launch was done")
      ->option_text("N")
      ->check(WholeNumber(1, "1 or more"));

  cli.add_flag("--autoplay", o.autoplay, "Let the scripted player play");
  cli.add_option("--levels", o.levels, "Stop after N levels")
      ->option_text("N")
      ->check(WholeNumber(1, "1 or more"));
  cli.add_option("--aim-offset", o.aimOffset,
                 "The scripted player aims X world units beside each nail")
      ->option_text("X")
      ->check(kFiniteNumber);
  cli.add_option("--steer", steer,
                 "When the scripted player lines up with the next nail: late, once the brush "
                 "has left the board (default), or early, as soon as the nail under it is done")
      ->option_text("early|late")
      ->check(kSteering);
  // The maximum is passed explicitly because WholeNumber would otherwise stop at the largest int,
  // 2147483647, and refuse the upper half of the seeds.
  cli.add_option("--seed", seed,
                 "Seed the random layouts, nails and colours (0 to 4294967295): the same seed "
                 "plays the same levels")
      ->option_text("S")
      ->check(WholeNumber(0, "0 or more", 0xFFFFFFFFll));
  // The help text and the check both take the top level from kMaxLevel, so they stay in step.
  cli.add_option("--level", level,
                 "Start a new player at level N, 1 to " + std::to_string(game::kMaxLevel) +
                     " (a data folder with a save keeps its level)")
      ->option_text("N")
      ->check(WholeNumber(1, "1 or more", game::kMaxLevel, "the highest level the game counts"));
  cli.add_flag("--no-ads", o.noAds, "Show no adverts");
  cli.add_flag("--hands", o.hands, "Five-finger hands instead of single fingers");
  cli.add_flag("--press-mode", o.pressMode, "Hold to paint instead of hopping");

  cli.add_option("--trace", o.trace,
                 "Write what happens (layouts, states, grades, stars, rewards) as JSON lines to "
                 "FILE")
      ->option_text("FILE");
  cli.add_flag("--dump-prefs", o.dumpPrefs,
               "Print the preferences store as JSON and exit (it only reads, and works while a "
               "game runs)");
  cli.add_flag("--json", o.json, "Print the final summary as one JSON object");
  cli.add_flag("--reset-progress", o.resetProgress,
               "Start over: the saved level and coins go, the settings stay; says what it "
               "removed and exits");

  // In the given order, "--frames 10" would be read as 10 followed by --frames.
  std::vector<std::string> reversed(args.rbegin(), args.rend());  // CLI11 reads from the back
  ParseResult result;
  try {
    // The requests for help and version arrive as exceptions derived from ParseError. Their
    // handlers must stand before the general one, or --help would end as an error with exit code
    // 2.
    cli.parse(reversed);
  } catch (const CLI::CallForHelp&) {
    result.output = cli.help();
    return result;
  } catch (const CLI::CallForVersion&) {
    result.output = VersionText() + "\n";
    return result;
  } catch (const CLI::ParseError& e) {
    // CLI11 puts the option's name before a validator's message, so "--frames x" prints "glosshop:
    // --frames: must be a whole number, not 'x'".
    std::ostringstream message;
    message << "glosshop: " << e.what() << "\n"
            << "Run 'glosshop --help' for the options.\n";
    result.exitCode = 2;
    result.error = message.str();
    return result;
  }
  // Empty means the option was not given, and the default size in Options stays. Otherwise
  // kWindowSize has accepted the text, so the 'x' is there and both numbers fit an int.
  if (!window.empty()) {
    const auto x = window.find('x');
    o.windowWidth = std::stoi(window.substr(0, x));
    o.windowHeight = std::stoi(window.substr(x + 1));
  }
  o.vsync = !noVsync;
  o.steerEarly = steer == "early";
  // 0 is a seed like any other, hence >= and not >. The check has capped the value at 4294967295,
  // so the cast loses nothing; one more would have become 0.
  if (seed >= 0) o.seed = static_cast<std::uint32_t>(seed);
  if (level > 0) o.level = level;
  result.options = o;
  return result;
}

}  // namespace app
