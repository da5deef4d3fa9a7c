#pragma once

#include "engine/core/Signal.h"

namespace sdk {

// One event of the mediation agent: a list of handlers bound to an owner and a member
// function. A handler added twice is called twice; Remove takes out the first equal one.
//
// Invoke calls a copy of the list in the order the handlers were added; a handler removed
// during the pass (its owner went away) is not called after its removal, one added during the
// pass waits for the next one. An exception from a handler goes to whoever raised the event.
template <typename... Args>
using AgentEvent =
    engine::Signal<void(Args...), engine::SignalAdd::Again, engine::SignalRemoved::Skipped, 4>;

}  // namespace sdk
