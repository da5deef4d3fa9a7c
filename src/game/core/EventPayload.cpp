/*
 * Stores and looks up event values in a fixed array, scanning the first count_ entries in the
 * order they were added. Entries are never removed, so the used ones stay contiguous.
 */
#include "game/core/EventPayload.h"

#include <algorithm>

namespace game {

namespace {

const char* HeldKindName(const EventPayload::Value& value) {
  // Must follow the order of the types in Value, because index() picks the name: 0 is "int", 4 is
  // "GameElementType".
  static constexpr const char* kNames[] = {"int", "float", "bool", "SessionState",
                                           "GameElementType"};
  return kNames[value.index()];
}

}  // namespace

EventPayload::EventPayload(std::initializer_list<std::pair<std::string_view, Value>> entries) {
  // A key listed twice keeps its last value and takes one entry.
  for (const auto& [key, value] : entries) Set(key, value);
}

void EventPayload::Set(std::string_view key, Value value) {
  // Looking for the key first lets a full payload still replace an existing value.
  for (std::size_t i = 0; i < count_; ++i) {
    if (entries_[i].Key() == key) {
      entries_[i].value = value;
      return;
    }
  }
  if (key.size() > kMaxKeyLength) {
    throw PayloadError("Payload key \"" + std::string(key) + "\" is longer than " +
                       std::to_string(kMaxKeyLength) + " characters");
  }
  if (count_ == kCapacity) {
    throw PayloadError("Payload is full: no room for the key \"" + std::string(key) + "\"");
  }
  Entry& entry = entries_[count_++];
  std::copy(key.begin(), key.end(), entry.key.begin());
  // A key of 15 characters puts this terminator at index 15, the last of the 16 bytes.
  entry.key[key.size()] = '\0';
  entry.length = static_cast<std::uint8_t>(key.size());
  entry.value = value;
}

const EventPayload::Value* EventPayload::Find(std::string_view key) const {
  for (std::size_t i = 0; i < count_; ++i) {
    if (entries_[i].Key() == key) return &entries_[i].value;
  }
  return nullptr;
}

void EventPayload::ThrowMissing(std::string_view key) {
  throw PayloadError("Payload has no key \"" + std::string(key) + "\"");
}

void EventPayload::ThrowWrongKind(std::string_view key, const Value& held, const char* wanted) {
  throw PayloadError("Payload key \"" + std::string(key) + "\" holds a " + HeldKindName(held) +
                     ", not a " + wanted);
}

}  // namespace game
