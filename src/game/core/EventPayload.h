#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <variant>

namespace game {

// The game's two enumerations a payload may carry, declared with their underlying type so that
// they are complete here; their values live with the records in game/model.
enum class SessionState : std::int32_t;
enum class GameElementType : std::int32_t;

// Reading a payload key that is absent, or reading it as another kind of value.
class PayloadError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// What an event carries: a small map from short text keys to an int, float, bool,
// SessionState or GameElementType. Keys and values are stored inside the payload itself, so
// building and copying one never touches the heap:
//
//   EventPayload{{"progress", 0.5f}, {"type", GameElementType::PLAYER}}
//
// Keys hold up to kMaxKeyLength characters and a payload up to kCapacity keys; going beyond
// either is a mistake in the publisher and throws PayloadError.
class EventPayload {
 public:
  using Value = std::variant<int, float, bool, SessionState, GameElementType>;
  static constexpr std::size_t kCapacity = 8;
  static constexpr std::size_t kMaxKeyLength = 15;

  EventPayload() = default;
  EventPayload(std::initializer_list<std::pair<std::string_view, Value>> entries);

  // Adds the key, or replaces the value of a key that is already there.
  void Set(std::string_view key, Value value);

  bool Has(std::string_view key) const { return Find(key) != nullptr; }
  std::size_t size() const { return count_; }
  bool empty() const { return count_ == 0; }

  // The value of `key` as a T; throws PayloadError naming the key when it is absent or holds
  // another kind of value.
  template <typename T>
  T Get(std::string_view key) const {
    static_assert(kIsKind<T>, "a payload holds int, float, bool, SessionState or GameElementType");
    const Value* value = Find(key);
    if (value == nullptr) ThrowMissing(key);
    if (const T* typed = std::get_if<T>(value)) return *typed;
    ThrowWrongKind(key, *value, KindName<T>());
  }

  // The value of `key` if it is there and holds a T; nothing otherwise.
  template <typename T>
  std::optional<T> TryGet(std::string_view key) const {
    static_assert(kIsKind<T>, "a payload holds int, float, bool, SessionState or GameElementType");
    const Value* value = Find(key);
    if (value == nullptr) return std::nullopt;
    if (const T* typed = std::get_if<T>(value)) return *typed;
    return std::nullopt;
  }

 private:
  struct Entry {
    std::array<char, kMaxKeyLength + 1> key{};
    std::uint8_t length = 0;
    Value value;

    std::string_view Key() const { return {key.data(), length}; }
  };

  template <typename T>
  static constexpr bool kIsKind =
      std::is_same_v<T, int> || std::is_same_v<T, float> || std::is_same_v<T, bool> ||
      std::is_same_v<T, SessionState> || std::is_same_v<T, GameElementType>;

  template <typename T>
  static constexpr const char* KindName() {
    if constexpr (std::is_same_v<T, int>) return "int";
    if constexpr (std::is_same_v<T, float>) return "float";
    if constexpr (std::is_same_v<T, bool>) return "bool";
    if constexpr (std::is_same_v<T, SessionState>) return "SessionState";
    return "GameElementType";
  }

  const Value* Find(std::string_view key) const;
  [[noreturn]] static void ThrowMissing(std::string_view key);
  [[noreturn]] static void ThrowWrongKind(std::string_view key, const Value& held,
                                          const char* wanted);

  std::array<Entry, kCapacity> entries_{};
  std::size_t count_ = 0;
};

}  // namespace game
