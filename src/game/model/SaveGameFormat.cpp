#include "game/model/SaveGameFormat.h"

#include <nlohmann/json.hpp>
#include <optional>

#include "game/core/JsonNumbers.h"
#include "game/model/Progress.h"

namespace game {

namespace {

using nlohmann::ordered_json;

bool IsBlank(std::string_view text) {
  return text.find_first_not_of(" \t\r\n") == std::string_view::npos;
}

// Whether a number read for an int member is one the game can believe: a level it can play,
// a coin balance that is not negative. Other ints are taken as they are.
using IntCheck = bool (*)(int);
bool AnyInt(int) { return true; }
bool NotNegative(int v) { return v >= 0; }

// Assigns one member; false when it is unreadable (the wrong kind, or out of range).
bool Assign(PlayerData& player, const std::string& member, const ordered_json& value) {
  if (member == "name") {
    if (!value.is_string()) return false;
    player.name = value.get<std::string>();
    return true;
  }
  if (member == "levelProgress") {
    const std::optional<float> v = JsonToFloat(value);
    if (v) player.SetLevelProgress(*v);
    return v.has_value();
  }
  int PlayerData::*field = nullptr;
  void (PlayerData::*setter)(int) = nullptr;
  IntCheck believable = AnyInt;
  if (member == "Level") {
    field = &PlayerData::Level;
    believable = IsPlayableLevel;
  } else if (member == "hardCurrency") {
    field = &PlayerData::hardCurrency;
  } else if (member == "highScore") {
    field = &PlayerData::highScore;
  } else if (member == "softCurrency") {
    setter = &PlayerData::SetSoftCurrency;
    believable = NotNegative;
  } else if (member == "level") {
    setter = &PlayerData::SetLevel;
    believable = IsPlayableLevel;
  } else {
    return true;  // not ours: ignored
  }
  const std::optional<int> v = JsonToInt(value);
  if (!v || !believable(*v)) return false;
  if (field != nullptr) {
    player.*field = *v;
  } else {
    (player.*setter)(*v);
  }
  return true;
}

}  // namespace

std::string WriteSaveGame(const PlayerData& player) {
  ordered_json j = ordered_json::object();
  j["Level"] = player.Level;
  j["hardCurrency"] = player.hardCurrency;
  j["highScore"] = player.highScore;
  j["name"] = player.name;
  j["softCurrency"] = player.softCurrency();
  j["levelProgress"] = JsonFloat(player.levelProgress());
  j["level"] = player.level();
  return j.dump();
}

SaveGameRead ReadSaveGame(std::string_view text) {
  SaveGameRead read;
  if (IsBlank(text)) return read;
  const ordered_json parsed = ordered_json::parse(text, nullptr, /*allow_exceptions=*/false);
  if (parsed.is_discarded() || !(parsed.is_object() || parsed.is_null())) {
    read.unreadable = true;
    return read;
  }
  if (parsed.is_null()) return read;
  read.player = std::make_unique<PlayerData>();
  for (const auto& [member, value] : parsed.items()) {
    if (!Assign(*read.player, member, value)) read.unreadableMembers.push_back(member);
  }
  return read;
}

}  // namespace game
