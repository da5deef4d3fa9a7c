/*
 * Turns a page's query string into game options by way of the command line parser. ParseUrlQuery
 * splits the query at '&', decodes each name and value, and sorts the parts into value options,
 * switches and the two settings kept outside the parser's options. Value options are tried alone
 * first, so a bad one costs only itself; what passed is then joined into one argument list and
 * parsed again for the final result.
 */
#include "app/UrlOptions.h"

#include <algorithm>
#include <array>
#include <map>
#include <optional>

namespace app {

namespace {

// These names reach the parser with "--" in front, so their spelling must match its options.
constexpr std::array kValueOptions = {"seed", "level", "levels", "frames", "aim-offset"};
constexpr std::array kSwitches = {"autoplay", "hands", "press-mode", "no-ads", "verbose"};

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

std::string Decode(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '+') {
      out.push_back(' ');
    } else if (c == '%' && i + 2 < text.size() && HexDigit(text[i + 1]) >= 0 &&
               HexDigit(text[i + 2]) >= 0) {
      // "%41" gives 4 * 16 + 1 = 65, the letter A. A '%' without two hex digits after it, as in
      // "5%" or "%4", is kept as it stands.
      out.push_back(static_cast<char>(HexDigit(text[i + 1]) * 16 + HexDigit(text[i + 2])));
      i += 2;
    } else {
      out.push_back(c);
    }
  }
  return out;
}

// A switch's value: on, off, or neither (a problem).
std::optional<bool> SwitchValue(const std::string& value, bool hasValue) {
  // The match is exact, so "autoplay" and "autoplay=" are on, but "autoplay=TRUE" is a problem.
  if (!hasValue || value.empty() || value == "1" || value == "true" || value == "yes") return true;
  if (value == "0" || value == "false" || value == "no") return false;
  return std::nullopt;
}

// CLI11's message for one option, without the program's name and the help hint.
std::string FirstLine(std::string text) {
  const std::string prefix = "glosshop: ";
  if (text.rfind(prefix, 0) == 0) text.erase(0, prefix.size());
  const auto end = text.find('\n');
  return end == std::string::npos ? text : text.substr(0, end);
}

template <typename List>
bool Contains(const List& list, const std::string& name) {
  return std::find(list.begin(), list.end(), name) != list.end();
}

}  // namespace

UrlOptions ParseUrlQuery(std::string_view query) {
  if (!query.empty() && query.front() == '?') query.remove_prefix(1);
  UrlOptions result;
  // What passed its check, by name; a name given twice keeps its last value.
  std::map<std::string, std::string> values;
  // Off is stored as well, so that "autoplay&autoplay=0" ends up off.
  std::map<std::string, bool> switches;
  while (!query.empty()) {
    const std::size_t amp = query.find('&');
    const std::string_view part = query.substr(0, amp);
    // Without the npos test, npos + 1 would wrap to 0 and the last part would be read again
    // without end.
    query = amp == std::string_view::npos ? std::string_view{} : query.substr(amp + 1);
    if (part.empty()) continue;
    const std::size_t eq = part.find('=');
    // Decoding comes after the split, so an encoded "%26" or "%3D" inside a value does not cut it.
    // Only the first '=' separates name from value.
    const std::string name = Decode(part.substr(0, eq));
    const bool hasValue = eq != std::string_view::npos;
    const std::string value = hasValue ? Decode(part.substr(eq + 1)) : "";

    if (Contains(kValueOptions, name)) {
      const std::vector<std::string> one = {"--" + name, value};
      const ParseResult checked = ParseCommandLine(one);
      if (!hasValue || value.empty()) {
        result.problems.push_back(name + ": needs a value (" + name + "=...); ignored");
      } else if (!checked.options) {
        result.problems.push_back(FirstLine(checked.error) + "; ignored");
      } else {
        // Only a value that passed gets here: "level=3&level=" reports the empty one and keeps 3.
        values[name] = value;
      }
      continue;
    }
    const bool isSwitch = Contains(kSwitches, name) || name == "fixed" || name == "trace";
    if (!isSwitch) {
      result.problems.push_back("unknown option '" + name + "'; ignored");
      continue;
    }
    const std::optional<bool> on = SwitchValue(value, hasValue);
    if (!on) {
      result.problems.push_back(name + ": must be 1 or 0 (or nothing), not '" + value +
                                "'; ignored");
    } else if (name == "fixed") {
      result.fixedStep = *on;
    } else if (name == "trace") {
      result.trace = *on;
    } else {
      switches[name] = *on;
    }
  }
  std::vector<std::string> args;
  // The map hands out names in sorted order, so "seed=7&level=3" becomes --level 3 --seed 7.
  for (const auto& [name, value] : values) args.insert(args.end(), {"--" + name, value});
  for (const auto& [name, on] : switches) {
    if (on) args.push_back("--" + name);
  }
  const ParseResult parsed = ParseCommandLine(args);
  // If the parser returns no options for the joined list, the defaults stay, while fixedStep and
  // trace keep what was read.
  if (parsed.options) result.options = *parsed.options;
  return result;
}

}  // namespace app
