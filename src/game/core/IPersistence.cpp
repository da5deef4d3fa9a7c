/*
 * Builds the typed Get and Set on the virtual Has, ReadText and WriteText, so a concrete store
 * handles nothing but text. Get parses the stored text and lets the Decode overload for T accept
 * or reject it; Set dumps the value as JSON and passes it on. The template bodies live here, so
 * other files can link only against the types instantiated at the end.
 */
#include "game/core/IPersistence.h"

#include <nlohmann/json.hpp>
#include <type_traits>

#include "game/core/Dbg.h"
#include "game/core/JsonNumbers.h"
#include "game/core/LogColor.h"

namespace game {

namespace {

using nlohmann::json;

// Strict decoding: an int is a JSON integer in range (not 1.5, not true), a bool is true or
// false (not 1), a float any JSON number, a text a JSON string.
std::optional<int> Decode(const json& j, int*) { return JsonToInt(j); }

std::optional<bool> Decode(const json& j, bool*) {
  if (j.is_boolean()) return j.get<bool>();
  return std::nullopt;
}

std::optional<float> Decode(const json& j, float*) { return JsonToFloat(j); }

std::optional<std::string> Decode(const json& j, std::string*) {
  if (j.is_string()) return j.get<std::string>();
  return std::nullopt;
}

const char* KindName(int*) { return "int"; }
const char* KindName(bool*) { return "bool"; }
const char* KindName(float*) { return "float"; }
const char* KindName(std::string*) { return "text"; }

}  // namespace

template <typename T>
T IPersistence::Get(std::string_view key, T initial) const {
  // A missing entry is normal and gives no log line; an entry without text falls through to the
  // warning.
  if (!Has(key)) return initial;
  const std::optional<std::string> text = ReadText(key);
  if (text) {
    const json parsed = json::parse(*text, nullptr, /*allow_exceptions=*/false);
    if (!parsed.is_discarded()) {
      // The null pointer only selects the overload. The condition tests for presence, so a stored
      // 0 or false is returned as a value.
      if (std::optional<T> value = Decode(parsed, static_cast<T*>(nullptr))) return *value;
    }
  }
  Dbg::Warn("The stored value of \"" + std::string(key) + "\" is not a " +
                KindName(static_cast<T*>(nullptr)) + " (" +
                (text ? "\"" + *text + "\"" : std::string("not a text entry")) +
                "); using the default",
            LogColor::DEEP_PINK);
  return initial;
}

template <typename T>
void IPersistence::Set(std::string_view key, const T& value, bool flush) {
  if constexpr (std::is_same_v<T, float>) {
    // An infinity or NaN is dumped as null, which a later Get<float> rejects in favour of its
    // initial value.
    WriteText(key, json(JsonFloat(value)).dump(), flush);
  } else {
    // For text that is not valid UTF-8 dump throws before WriteText runs, so the old entry stays.
    WriteText(key, json(value).dump(), flush);
  }
}

// A further type needs a Decode, a KindName and a line in both groups.
template int IPersistence::Get<int>(std::string_view, int) const;
template bool IPersistence::Get<bool>(std::string_view, bool) const;
template float IPersistence::Get<float>(std::string_view, float) const;
template std::string IPersistence::Get<std::string>(std::string_view, std::string) const;
template void IPersistence::Set<int>(std::string_view, const int&, bool);
template void IPersistence::Set<bool>(std::string_view, const bool&, bool);
template void IPersistence::Set<float>(std::string_view, const float&, bool);
template void IPersistence::Set<std::string>(std::string_view, const std::string&, bool);

}  // namespace game
