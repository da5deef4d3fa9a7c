#include "game/model/SaveGameFormat.h"

#include <cstddef>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>

#include "game/core/JsonNumbers.h"
#include "game/model/Progress.h"

namespace game {

namespace {

using nlohmann::ordered_json;

constexpr std::string_view kBlanks = " \t\r\n";

bool IsBlank(std::string_view text) {
  return text.find_first_not_of(kBlanks) == std::string_view::npos;
}

// The members PlayerData reads; every other one is kept as it was written.
constexpr std::string_view kKnownMembers[] = {"Level",        "hardCurrency",  "highScore", "name",
                                              "softCurrency", "levelProgress", "level"};

bool IsKnown(std::string_view member) {
  for (std::string_view known : kKnownMembers) {
    if (member == known) return true;
  }
  return false;
}

// ---- The members of an object text that the JSON parser has accepted ----
// A parsed object keeps one value per key (the last) and forgets how each was written; these
// spans keep both, so that a member given twice is seen and an unknown one is written back to
// the byte. They rely on the text being valid JSON and check nothing themselves.

struct MemberText {
  std::string_view key;    // the key's token, quotes and escapes included
  std::string_view value;  // the value's text
  std::string_view whole;  // from the key's opening quote to the end of the value
};

std::size_t SkipBlanks(std::string_view t, std::size_t i) {
  while (i < t.size() && kBlanks.find(t[i]) != std::string_view::npos) ++i;
  return i;
}

// From an opening quote to just past its closing quote.
std::size_t SkipString(std::string_view t, std::size_t i) {
  for (++i; i < t.size(); ++i) {
    if (t[i] == '\\') {
      ++i;
    } else if (t[i] == '"') {
      return i + 1;
    }
  }
  return t.size();
}

std::size_t SkipValue(std::string_view t, std::size_t i) {
  if (i >= t.size()) return i;
  if (t[i] == '"') return SkipString(t, i);
  if (t[i] == '{' || t[i] == '[') {
    int depth = 0;
    while (i < t.size()) {
      const char c = t[i];
      if (c == '"') {
        i = SkipString(t, i);
        continue;
      }
      if (c == '{' || c == '[') {
        ++depth;
      } else if ((c == '}' || c == ']') && --depth == 0) {
        return i + 1;
      }
      ++i;
    }
    return i;
  }
  // A number, true, false or null: up to the separator after it.
  while (i < t.size() && t[i] != ',' && t[i] != '}' && t[i] != ']' &&
         kBlanks.find(t[i]) == std::string_view::npos) {
    ++i;
  }
  return i;
}

// The members of `object` (valid JSON whose first character past the blanks is '{'), in order.
std::vector<MemberText> Members(std::string_view object) {
  std::vector<MemberText> members;
  std::size_t i = SkipBlanks(object, SkipBlanks(object, 0) + 1);
  while (i < object.size() && object[i] == '"') {
    const std::size_t keyEnd = SkipString(object, i);
    const std::size_t valueStart = SkipBlanks(object, SkipBlanks(object, keyEnd) + 1);  // ':'
    const std::size_t valueEnd = SkipValue(object, valueStart);
    members.push_back({object.substr(i, keyEnd - i),
                       object.substr(valueStart, valueEnd - valueStart),
                       object.substr(i, valueEnd - i)});
    i = SkipBlanks(object, valueEnd);
    if (i >= object.size() || object[i] != ',') break;  // the closing brace
    i = SkipBlanks(object, i + 1);
  }
  return members;
}

// Whether two value texts of one key mean the same: "3" and "3.0" do, "500" and "3" do not.
bool SameValue(std::string_view a, std::string_view b) {
  return a == b || ordered_json::parse(a) == ordered_json::parse(b);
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
    return false;  // not ours: ReadSaveGame keeps it aside before it comes here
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

std::string WriteSaveGame(const PlayerData& player,
                          const std::vector<std::string>& unknownMembers) {
  ordered_json j = ordered_json::object();
  j["Level"] = player.Level;
  j["hardCurrency"] = player.hardCurrency;
  j["highScore"] = player.highScore;
  j["name"] = player.name;
  j["softCurrency"] = player.softCurrency();
  j["levelProgress"] = JsonFloat(player.levelProgress());
  j["level"] = player.level();
  std::string text = j.dump();
  if (unknownMembers.empty()) return text;
  text.pop_back();  // the closing brace, put back after them
  for (const std::string& member : unknownMembers) {
    text += ',';
    text += member;
  }
  text += '}';
  return text;
}

SaveGameRead ReadSaveGame(std::string_view text) {
  // The whole text is checked first; its members are then read one by one from their own
  // text, so that the parser's silence about a key given twice does not hide a conflict and an
  // unknown member goes back exactly as it came.
  SaveGameRead read;
  if (IsBlank(text)) return read;
  if (!ordered_json::accept(text)) {
    read.unreadable = true;
    return read;
  }
  const char first = text[text.find_first_not_of(kBlanks)];
  if (first == 'n') return read;  // null: the only valid JSON that starts so
  if (first != '{') {
    read.unreadable = true;
    return read;
  }

  const std::vector<MemberText> members = Members(text);
  std::vector<std::string> names;
  names.reserve(members.size());
  std::map<std::string, std::size_t, std::less<>> firstAt, lastAt;
  std::set<std::string, std::less<>> conflicting;
  for (std::size_t i = 0; i < members.size(); ++i) {
    names.push_back(ordered_json::parse(members[i].key).get<std::string>());
    const std::string& name = names.back();
    if (const auto seen = firstAt.find(name); seen == firstAt.end()) {
      firstAt.emplace(name, i);
    } else if (!SameValue(members[seen->second].value, members[i].value)) {
      conflicting.insert(name);
    }
    lastAt[name] = i;
  }

  read.player = std::make_unique<PlayerData>();
  for (std::size_t i = 0; i < members.size(); ++i) {
    const std::string& name = names[i];
    const bool firstOfItsName = firstAt.at(name) == i;
    // A conflict is listed once; which of its values was meant cannot be known.
    if (conflicting.contains(name) && firstOfItsName) read.unreadableMembers.push_back(name);
    if (!IsKnown(name)) {
      if (firstOfItsName) read.unknownMembers.emplace_back(members[lastAt.at(name)].whole);
      continue;
    }
    if (conflicting.contains(name)) continue;
    if (!Assign(*read.player, name, ordered_json::parse(members[i].value))) {
      read.unreadableMembers.push_back(name);
    }
  }
  return read;
}

}  // namespace game
