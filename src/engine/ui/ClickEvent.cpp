#include "engine/ui/ClickEvent.h"

#include <algorithm>
#include <exception>
#include <new>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/SmallVector.h"

namespace engine {

namespace {

// Takes the first entry that `match` picks out of the list. Its flag tells a pass under way
// that it is gone, while the pass's own copy keeps it alive.
template <typename Entries, typename Match>
bool RemoveFirstWhere(Entries& entries, Match match) {
  auto it = std::find_if(entries.begin(), entries.end(), match);
  if (it == entries.end()) return false;
  (*it)->removed = true;
  entries.erase(it);
  return true;
}

}  // namespace

ClickEvent::ListenerId ClickEvent::AddListener(std::function<void()> listener) {
  if (!listener) return 0;
  auto entry = std::make_shared<Entry>();
  entry->function = std::move(listener);
  entry->id = nextId_++;
  entries_.push_back(entry);
  return entry->id;
}

bool ClickEvent::AddListener(Handler listener) {
  if (!listener) return false;
  const bool present = std::any_of(entries_.begin(), entries_.end(),
                                   [&](const auto& e) { return e->delegate == listener; });
  if (present) return false;
  auto entry = std::make_shared<Entry>();
  entry->delegate = listener;
  entry->id = nextId_++;
  entries_.push_back(std::move(entry));
  return true;
}

bool ClickEvent::RemoveListener(ListenerId id) {
  return RemoveFirstWhere(entries_, [&](const auto& e) { return e->id == id; });
}

bool ClickEvent::RemoveListener(const Handler& listener) {
  return RemoveFirstWhere(entries_,
                          [&](const auto& e) { return e->delegate && e->delegate == listener; });
}

void ClickEvent::RemoveAllListeners() {
  for (auto& e : entries_) e->removed = true;
  entries_.clear();
}

void ClickEvent::Invoke() {
  // The copy shares the entries, so a listener that removes itself stays alive until its call
  // returns; the flag keeps a removed one from being called later in the pass.
  SmallVector<std::shared_ptr<Entry>, 8> pass(entries_);
  for (const auto& entry : pass) {
    if (entry->removed) continue;
    try {
      if (entry->delegate) {
        entry->delegate();
      } else {
        entry->function();
      }
    } catch (const std::bad_alloc&) {
      throw;  // not the listener's error: the run cannot go on without memory
    } catch (const std::exception& e) {
      Log::Error(std::string("Exception in a click listener: ") + e.what());
    } catch (...) {
      Log::Error("Exception in a click listener");
    }
  }
}

}  // namespace engine
