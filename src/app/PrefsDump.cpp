#include "app/PrefsDump.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <system_error>
#include <type_traits>
#include <variant>

#include "engine/core/Log.h"
#include "platform/storage/SqlitePrefsBackend.h"

namespace app {

namespace {

// How many bytes the well-formed UTF-8 sequence at the start of `s` has; 0 when there is none
// (a stray continuation byte, a lead byte without its continuations, an overlong form, a
// surrogate or a code point beyond U+10FFFF).
std::size_t Utf8SequenceLength(std::string_view s) {
  const auto byte = [&s](std::size_t i) { return static_cast<unsigned char>(s[i]); };
  const unsigned char lead = byte(0);
  if (lead < 0x80) return 1;
  std::size_t length = 0;
  unsigned char low = 0x80;  // the range of the second byte, which depends on the first
  unsigned char high = 0xBF;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    if (lead == 0xE0) low = 0xA0;
    if (lead == 0xED) high = 0x9F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    if (lead == 0xF0) low = 0x90;
    if (lead == 0xF4) high = 0x8F;
  } else {
    return 0;
  }
  if (s.size() < length || byte(1) < low || byte(1) > high) return 0;
  for (std::size_t i = 2; i < length; ++i) {
    if (byte(i) < 0x80 || byte(i) > 0xBF) return 0;
  }
  return length;
}

}  // namespace

std::string ShowAsUtf8(std::string_view bytes, bool& changed) {
  std::string text;
  text.reserve(bytes.size());
  while (!bytes.empty()) {
    if (bytes[0] == '\\') {
      // A run of backslashes before an x or a shown byte is doubled, so that no stored text
      // reads like a shown byte: an even run before x is the text's own.
      const std::size_t run = std::min(bytes.find_first_not_of('\\'), bytes.size());
      const std::string_view rest = bytes.substr(run);
      const bool ambiguous = !rest.empty() && (rest[0] == 'x' || Utf8SequenceLength(rest) == 0);
      text.append(ambiguous ? 2 * run : run, '\\');
      changed = changed || ambiguous;
      bytes.remove_prefix(run);
      continue;
    }
    const std::size_t length = Utf8SequenceLength(bytes);
    if (length > 0) {
      text.append(bytes.substr(0, length));
      bytes.remove_prefix(length);
      continue;
    }
    char escaped[5];
    std::snprintf(escaped, sizeof escaped, "\\x%02X", static_cast<unsigned char>(bytes[0]));
    text += escaped;
    bytes.remove_prefix(1);
    changed = true;
  }
  return text;
}

std::string PrefsToJson(const engine::PrefsEntries& entries, std::vector<std::string>* escaped,
                        std::vector<std::string>* notNumbers) {
  // Member by member: the entries' keys are distinct, and so are the keys as shown, so the
  // object needs no lookup (one would make a large store take time growing with its square).
  const auto dump = [](const nlohmann::json& value) {
    // Every text is UTF-8 by now; the handler only makes sure that printing can never abort.
    return value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  };
  std::string out = "{";
  for (const auto& [key, value] : entries) {
    bool changed = false;
    bool notNumber = false;
    const std::string shownKey = ShowAsUtf8(key, changed);
    if (out.size() > 1) out += ',';
    out += dump(shownKey);
    out += ':';
    std::visit(
        [&](const auto& v) {
          using T = std::decay_t<decltype(v)>;
          if constexpr (std::is_same_v<T, std::string>) {
            out += dump(ShowAsUtf8(v, changed));
          } else if constexpr (std::is_floating_point_v<T>) {
            // JSON has no number for these; its null would read as a stored null.
            if (std::isfinite(v)) {
              out += dump(v);
            } else {
              notNumber = true;
              out += dump({{"real", std::isnan(v) ? "NaN" : v > 0 ? "Infinity" : "-Infinity"}});
            }
          } else {
            out += dump(v);
          }
        },
        value);
    if (changed && escaped != nullptr) escaped->push_back(shownKey);
    if (notNumber && notNumbers != nullptr) notNumbers->push_back(shownKey);
  }
  out += '}';
  return out;
}

namespace {

// "k1", "k2", ... for a line on the terminal.
std::string KeyList(const std::vector<std::string>& keys) {
  std::string list;
  for (const std::string& key : keys) list += (list.empty() ? "\"" : ", \"") + key + "\"";
  return list;
}

}  // namespace

int DumpPrefs(const std::string& dataDir) {
  const std::string path = dataDir + "/prefs.sqlite";
  std::error_code ec;
  if (!std::filesystem::exists(path, ec)) {
    std::fprintf(stderr, "glosshop: there is no preferences store in %s yet\n", dataDir.c_str());
    std::printf("{}\n");
    return 0;
  }
  // The game log is not open for a dump: what the store has to say goes to the terminal.
  const int stderrSink = engine::Log::AddStderrSink();
  platform::SqlitePrefsBackend backend(path, {.readOnly = true});
  const engine::PrefsEntries entries = backend.Load();
  engine::Log::RemoveSink(stderrSink);
  if (!backend.knowsTheStore()) {
    std::fprintf(stderr, "glosshop: %s; nothing was changed\n", backend.Problem().c_str());
    return 1;
  }
  std::vector<std::string> escaped;
  std::vector<std::string> notNumbers;
  const std::string json = PrefsToJson(entries, &escaped, &notNumbers);
  std::fwrite(json.data(), 1, json.size(), stdout);
  std::fputc('\n', stdout);
  if (!escaped.empty()) {
    std::fprintf(stderr,
                 "glosshop: bytes that are not UTF-8 are shown as \\xNN in %s (and a run of "
                 "backslashes before an x or such a byte is shown doubled)\n",
                 KeyList(escaped).c_str());
  }
  if (!notNumbers.empty()) {
    std::fprintf(stderr,
                 "glosshop: reals that JSON has no number for are shown as {\"real\": "
                 "\"Infinity\"}, {\"real\": \"-Infinity\"} or {\"real\": \"NaN\"} in %s\n",
                 KeyList(notNumbers).c_str());
  }
  return 0;
}

}  // namespace app
