#pragma once

#include <cstdint>

namespace engine {

class Expiry;

// The life of something that work running later belongs to: an owner (a menu, a view), or a
// stretch of an owner's life that it renews (one level, one showing of a pooled object). Work
// made while it lives takes Guard(); that guard reads expired from the moment this life ends
// (End, the next Begin, or the Lifetime's destruction) and stays so.
//
// A Lifetime is a slot and a generation in one table shared by all of them, like a versioned
// id: a slot given up is reused with a new generation, so an old guard never comes back to
// life. Held by its owner; not copyable or movable. Main thread only.
class Lifetime {
 public:
  // Alive from here unless `alive` is false (then alive from the first Begin).
  explicit Lifetime(bool alive = true);
  ~Lifetime();
  Lifetime(const Lifetime&) = delete;
  Lifetime& operator=(const Lifetime&) = delete;

  // Ends the current life, if there is one, and starts the next.
  void Begin();
  // Ends the current life; nothing if it has already ended.
  void End();
  bool alive() const;
  // Lives begun so far (one for a Lifetime born alive); a level's serial.
  std::uint64_t serial() const { return serial_; }
  // Guards work on behalf of the current life; already expired while none is alive.
  Expiry Guard() const;

 private:
  std::uint32_t slot_;
  std::uint64_t serial_ = 0;
};

// The one guard work that runs later carries (a delayed call, a routine, a tween callback):
// its owner's life and, for work that belongs to a level, that level's life. It is expired as
// soon as either has ended. Two small numbers per life: copying allocates nothing, and neither
// does a check (a look-up in the Lifetime table).
class Expiry {
 public:
  // Never expires: work that belongs to nothing.
  Expiry() = default;
  // Expired from the start: work asked for on behalf of something already gone.
  static Expiry Expired();

  // This guard, and also the level's life: for work on behalf of the level being played.
  Expiry WithLevel(const Expiry& level) const;

  bool expired() const;

 private:
  friend class Lifetime;
  // One life: the slot of a Lifetime and the generation it had when the guard was made; a
  // generation of 0 never lives.
  struct Life {
    std::uint32_t slot = kNoSlot;
    std::uint32_t generation = 0;
    bool expired() const;
  };
  static constexpr std::uint32_t kNoSlot = ~std::uint32_t{0};

  Life owner_;
  Life level_;
};

}  // namespace engine
