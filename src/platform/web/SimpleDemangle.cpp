/*
 * Turns a simple mangled type name into readable text by walking it once from left to right.
 * DemangleSimpleName handles the optional N...E wrapper and SourceName takes one length-prefixed
 * part, moving the shared position `at` past it. Both refuse input that does not fit completely.
 */
#include "platform/web/SimpleDemangle.h"

#include <cctype>

namespace platform {

namespace {

// One <source-name>: decimal length, then that many characters. False when malformed.
bool SourceName(std::string_view text, std::size_t& at, std::string& out) {
  std::size_t length = 0;
  const std::size_t start = at;
  while (at < text.size() && std::isdigit(static_cast<unsigned char>(text[at]))) {
    length = length * 10 + static_cast<std::size_t>(text[at] - '0');
    // Checked at each digit, so a long run of digits cannot overflow `length`.
    if (length > text.size()) return false;
    ++at;
  }
  if (at == start || text[start] == '0' || at + length > text.size()) return false;
  const std::string_view name = text.substr(at, length);
  at += length;
  // Compares only the first 11 characters, so whatever follows this prefix is dropped.
  if (name.substr(0, 11) == "_GLOBAL__N_") {
    out = "(anonymous namespace)";
    return true;
  }
  for (char c : name) {
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_') return false;
  }
  out = std::string(name);
  return true;
}

}  // namespace

std::optional<std::string> DemangleSimpleName(std::string_view mangled) {
  std::size_t at = 0;
  std::string name;
  if (!mangled.empty() && mangled[0] == 'N') {
    // <nested-name>: N <source-name>+ E, nothing after.
    at = 1;
    std::string part;
    while (at < mangled.size() && mangled[at] != 'E') {
      if (!SourceName(mangled, at, part)) return std::nullopt;
      name += (name.empty() ? "" : "::") + part;
    }
    // For "N4game8MainMenuE", `at` goes 1, 6, 15 and stops on the E, the last of 16 characters. A
    // missing E leaves `at` at the end and fails here.
    if (name.empty() || at + 1 != mangled.size()) return std::nullopt;
    return name;
  }
  if (!SourceName(mangled, at, name) || at != mangled.size()) return std::nullopt;
  return name;
}

}  // namespace platform
