// The preferences printer behind --dump-prefs on any entries (any bytes in keys and texts, any
// kind of value, reals that JSON has no number for): it always prints one valid JSON object with
// a member of its own for every entry.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <nlohmann/json.hpp>
#include <string>

#include "FuzzCheck.h"
#include "app/PrefsDump.h"
#include "engine/prefs/Prefs.h"

namespace {

// Cuts the input into entries: a key up to the next 0xFF byte, then one byte for the value's
// kind and the value up to the next 0xFF (a text's bytes, or a number's bytes).
engine::PrefsEntries Entries(const std::uint8_t* data, std::size_t size) {
  engine::PrefsEntries entries;
  std::size_t at = 0;
  const auto field = [&]() {
    std::string out;
    while (at < size && data[at] != 0xFF) out += static_cast<char>(data[at++]);
    if (at < size) ++at;
    return out;
  };
  while (at < size) {
    std::string key = field();
    const int kind = at < size ? data[at++] % 6 : 0;
    const std::string bytes = field();
    const auto number = [&](auto zero) {
      auto value = zero;
      std::memcpy(&value, bytes.data(), std::min(sizeof value, bytes.size()));
      return value;
    };
    engine::PrefsValue value;
    switch (kind) {
      case 0:
        value = bytes;
        break;
      case 1:
        value = number(0);
        break;
      case 2:
        value = number(0.0f);
        break;
      case 3:
        value = number(std::int64_t{0});
        break;
      case 4:
        value = number(0.0);
        break;
      default:
        value = nullptr;
        break;
    }
    entries.emplace(std::move(key), std::move(value));
  }
  return entries;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const engine::PrefsEntries entries = Entries(data, size);
  const std::string printed = app::PrefsToJson(entries);
  const nlohmann::json parsed = nlohmann::json::parse(printed, nullptr, /*allow_exceptions=*/false);
  FUZZ_CHECK(!parsed.is_discarded());
  FUZZ_CHECK(parsed.is_object());
  // Different keys print differently (a byte shown as \xNN, the same four characters stored as
  // text shown as \\xNN): one member for every entry.
  FUZZ_CHECK(parsed.size() == entries.size());
  return 0;
}
