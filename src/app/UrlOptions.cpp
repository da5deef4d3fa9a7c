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

// The length of the UTF-8 sequence that starts `text` at `i`, or 0 when the bytes there are
// not one (a stray continuation, an overlong form, a surrogate, past U+10FFFF, cut short).
std::size_t Utf8Length(std::string_view text, std::size_t i) {
  const auto at = [&](std::size_t k) { return static_cast<unsigned char>(text[i + k]); };
  const unsigned char lead = at(0);
  std::size_t length = 0;
  unsigned char low = 0x80, high = 0xbf;  // the allowed range of the second byte
  if (lead >= 0xc2 && lead <= 0xdf) {
    length = 2;
  } else if (lead >= 0xe0 && lead <= 0xef) {
    length = 3;
    if (lead == 0xe0) low = 0xa0;
    if (lead == 0xed) high = 0x9f;
  } else if (lead >= 0xf0 && lead <= 0xf4) {
    length = 4;
    if (lead == 0xf0) low = 0x90;
    if (lead == 0xf4) high = 0x8f;
  } else {
    return 0;
  }
  if (i + length > text.size() || at(1) < low || at(1) > high) return 0;
  for (std::size_t k = 2; k < length; ++k) {
    if (at(k) < 0x80 || at(k) > 0xbf) return 0;
  }
  return length;
}

// A console line as it can be shown whole: a NUL would cut it and control bytes or bytes that
// are not UTF-8 garble it, so each shows as \xNN (and a backslash doubled, so that what came
// can be told from what is shown).
std::string Printable(std::string_view text) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string out;
  for (std::size_t i = 0; i < text.size();) {
    const auto byte = static_cast<unsigned char>(text[i]);
    if (byte >= 0x80) {
      if (const std::size_t length = Utf8Length(text, i); length > 0) {
        out.append(text.substr(i, length));
        i += length;
        continue;
      }
    }
    if (byte == '\\') {
      out += "\\\\";
    } else if (byte < 0x20 || byte >= 0x7f) {
      out += "\\x";
      out += kDigits[byte >> 4];
      out += kDigits[byte & 15];
    } else {
      out += static_cast<char>(byte);
    }
    ++i;
  }
  return out;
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
  std::map<std::string, bool> switches;
  while (!query.empty()) {
    const std::size_t amp = query.find('&');
    const std::string_view part = query.substr(0, amp);
    query = amp == std::string_view::npos ? std::string_view{} : query.substr(amp + 1);
    if (part.empty()) continue;
    const std::size_t eq = part.find('=');
    const std::string name = Decode(part.substr(0, eq));
    const bool hasValue = eq != std::string_view::npos;
    const std::string value = hasValue ? Decode(part.substr(eq + 1)) : "";
    // What came, as the console can show it: problems are made of these.
    const std::string shownName = Printable(name);
    const std::string shownValue = Printable(value);

    if (Contains(kValueOptions, name)) {
      const std::vector<std::string> one = {"--" + name, value};
      const ParseResult checked = ParseCommandLine(one);
      if (!hasValue || value.empty()) {
        result.problems.push_back(name + ": needs a value (" + name + "=...); ignored");
      } else if (!checked.options) {
        // The check's message quotes the value, and a NUL in it would end the message there:
        // the same check of the value as shown says the same of it, whole. (A value that
        // needs showing differently holds a byte no number has, so it fails that check too.)
        const ParseResult shown =
            shownValue == value ? checked : ParseCommandLine({"--" + name, shownValue});
        result.problems.push_back(FirstLine(shown.options ? checked.error : shown.error) +
                                  "; ignored");
      } else {
        values[name] = value;
      }
      continue;
    }
    const bool isSwitch = Contains(kSwitches, name) || name == "fixed" || name == "trace";
    if (!isSwitch) {
      result.problems.push_back("unknown option '" + shownName + "'; ignored");
      continue;
    }
    const std::optional<bool> on = SwitchValue(value, hasValue);
    if (!on) {
      result.problems.push_back(name + ": must be 1 or 0 (or nothing), not '" + shownValue +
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
  for (const auto& [name, value] : values) args.insert(args.end(), {"--" + name, value});
  for (const auto& [name, on] : switches) {
    if (on) args.push_back("--" + name);
  }
  const ParseResult parsed = ParseCommandLine(args);
  if (parsed.options) result.options = *parsed.options;
  return result;
}

}  // namespace app
