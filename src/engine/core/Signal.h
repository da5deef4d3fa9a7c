#pragma once

#include <algorithm>
#include <cstddef>
#include <vector>

#include "engine/core/Delegate.h"
#include "engine/core/SmallVector.h"
#include "engine/core/UniqueList.h"

namespace engine {

// Whether an equal delegate may listen more than once.
enum class SignalAdd {
  Once,   // Add of a delegate equal to one already listening does nothing (returns false)
  Again,  // every Add appends: a delegate added twice is called twice
};

// What a pass does with a listener that an earlier listener removed during that pass.
enum class SignalRemoved {
  Skipped,  // not called after its removal (its owner may be gone)
  Called,   // still called: the pass calls the list as it was when the pass began
};

// A list of delegates called in the order they were added. A pass runs over a copy of the list
// taken when it starts, kept in inline storage for up to InlinePass listeners so that a pass
// does not allocate:
//
//   during a pass, a listener ...   is called in that pass
//   -----------------------------   --------------------------------------------------
//   added                           no; from the next pass on
//   removed (SignalRemoved::Skipped) not after its removal (removed and added again: yes)
//   removed (SignalRemoved::Called)  yes, it was in the copy
//
// Remove takes out the first equal delegate. Empty delegates are the caller's to refuse. An
// exception thrown by a listener goes to whoever started the pass; Pass lets the caller wrap
// each call (to log and go on). A pass started from inside a listener runs in full before the
// outer one goes on. With SignalRemoved::Called a pass reads nothing of the signal after its
// copy, so a listener may even destroy the signal.
template <typename Signature, SignalAdd AddRule, SignalRemoved RemovedRule,
          std::size_t InlinePass = 8>
class Signal;

template <typename... Args, SignalAdd AddRule, SignalRemoved RemovedRule, std::size_t InlinePass>
class Signal<void(Args...), AddRule, RemovedRule, InlinePass> {
 public:
  using Handler = Delegate<void(Args...)>;

  // Returns false when the rule is SignalAdd::Once and an equal delegate already listens.
  bool Add(const Handler& handler) {
    if constexpr (AddRule == SignalAdd::Once) {
      return AddUnique(handlers_, handler);
    } else {
      handlers_.push_back(handler);
      return true;
    }
  }
  // Returns whether a delegate was removed.
  bool Remove(const Handler& handler) { return RemoveFirst(handlers_, handler); }
  void Clear() { handlers_.clear(); }

  std::size_t size() const { return handlers_.size(); }
  bool empty() const { return handlers_.empty(); }
  // In the order added. Valid until the next Add, Remove or Clear.
  const std::vector<Handler>& handlers() const { return handlers_; }

  // Calls every listener with `args`.
  void Invoke(const Args&... args) const {
    Pass([&](const Handler& handler) { handler(args...); });
  }

  // Calls `call(handler)` for every listener that the pass rules say to call.
  template <typename F>
  void Pass(F&& call) const {
    if (handlers_.empty()) return;
    const SmallVector<Handler, InlinePass> pass(handlers_);
    for (const Handler& handler : pass) {
      if constexpr (RemovedRule == SignalRemoved::Skipped) {
        if (std::find(handlers_.begin(), handlers_.end(), handler) == handlers_.end()) continue;
      }
      call(handler);
    }
  }

 private:
  std::vector<Handler> handlers_;
};

}  // namespace engine
