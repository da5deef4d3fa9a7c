#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Delegate.h"

namespace engine {

// The click listeners of a button. A listener is a plain callable (removed again through the
// id that AddListener returns) or a delegate of an owner (removed with an equal delegate; an
// equal delegate that is already listening is not added twice).
//
// Invoke calls every listener once, in the order they were added, on a copy of the list: a
// listener may add or remove listeners, or hide the menu it sits on. One added during a pass
// is called from the next pass on; one removed during a pass is not called after its removal.
// An exception thrown by a listener is logged and the next listener runs.
class ClickEvent {
 public:
  using ListenerId = std::uint64_t;
  using Handler = Delegate<void()>;

  ClickEvent() = default;
  ClickEvent(const ClickEvent&) = delete;
  ClickEvent& operator=(const ClickEvent&) = delete;

  ListenerId AddListener(std::function<void()> listener);
  // Returns false when an equal delegate already listens.
  bool AddListener(Handler listener);
  // Return whether a listener was removed.
  bool RemoveListener(ListenerId id);
  bool RemoveListener(const Handler& listener);
  void RemoveAllListeners();
  std::size_t listenerCount() const { return entries_.size(); }

  void Invoke();

 private:
  struct Entry {
    std::function<void()> function;
    Handler delegate;
    ListenerId id = 0;
    bool removed = false;
  };

  std::vector<std::shared_ptr<Entry>> entries_;
  ListenerId nextId_ = 1;
};

}  // namespace engine
