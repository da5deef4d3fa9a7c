#include "app/PrefsDump.h"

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

std::string PrefsToJson(const engine::PrefsEntries& entries, std::vector<std::string>* escaped) {
  nlohmann::ordered_json out = nlohmann::ordered_json::object();
  for (const auto& [key, value] : entries) {
    bool changed = false;
    const std::string shownKey = ShowAsUtf8(key, changed);
    std::visit(
        [&](const auto& v) {
          if constexpr (std::is_same_v<std::decay_t<decltype(v)>, std::string>) {
            out[shownKey] = ShowAsUtf8(v, changed);
          } else {
            out[shownKey] = v;
          }
        },
        value);
    if (changed && escaped != nullptr) escaped->push_back(shownKey);
  }
  // Every text is UTF-8 by now; the handler only makes sure that printing can never abort.
  return out.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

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
  std::printf("%s\n", PrefsToJson(entries, &escaped).c_str());
  if (!escaped.empty()) {
    std::string keys;
    for (const std::string& key : escaped) keys += (keys.empty() ? "\"" : ", \"") + key + "\"";
    std::fprintf(stderr, "glosshop: bytes that are not UTF-8 are shown as \\xNN in %s\n",
                 keys.c_str());
  }
  return 0;
}

}  // namespace app
