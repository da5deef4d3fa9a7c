#pragma once

#include <algorithm>
#include <vector>

namespace engine {

// Lists that hold each item once, in the order added: registries of components and listener
// lists of delegates (which compare equal when made from the same owner and member function).

// Appends `item` unless an equal one is there already. Returns whether it was added.
template <typename T>
bool AddUnique(std::vector<T>& list, const T& item) {
  if (std::find(list.begin(), list.end(), item) != list.end()) return false;
  list.push_back(item);
  return true;
}

// Removes the first item equal to `item`, keeping the order of the rest. Returns whether one
// was there.
template <typename T>
bool RemoveFirst(std::vector<T>& list, const T& item) {
  auto it = std::find(list.begin(), list.end(), item);
  if (it == list.end()) return false;
  list.erase(it);
  return true;
}

}  // namespace engine
