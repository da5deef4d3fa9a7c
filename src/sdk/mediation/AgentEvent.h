#pragma once

#include <algorithm>
#include <cstddef>
#include <vector>

#include "engine/core/Delegate.h"
#include "engine/core/SmallVector.h"
#include "engine/core/UniqueList.h"

namespace sdk {

// One event of the mediation agent: a list of handlers bound to an owner and a member
// function. A handler added twice is called twice; Remove takes out the first equal one.
//
// Invoke calls a copy of the list in the order the handlers were added; a handler removed
// during the pass (its owner went away) is not called after its removal, one added during the
// pass waits for the next one.
template <typename... Args>
class AgentEvent {
 public:
  using Handler = engine::Delegate<void(Args...)>;

  void Add(Handler handler) { handlers_.push_back(handler); }
  // Returns whether a handler was removed.
  bool Remove(const Handler& handler) { return engine::RemoveFirst(handlers_, handler); }
  std::size_t size() const { return handlers_.size(); }

  void Invoke(const Args&... args) const {
    const engine::SmallVector<Handler, 4> pass(handlers_);
    for (const Handler& handler : pass) {
      if (std::find(handlers_.begin(), handlers_.end(), handler) == handlers_.end()) continue;
      handler(args...);
    }
  }

 private:
  std::vector<Handler> handlers_;
};

}  // namespace sdk
