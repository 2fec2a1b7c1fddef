/*
 * Small templates over vectors that test, count, cut, shuffle or number the items. Each takes its
 * input by constant reference or by value, so the caller's vector stays as it was.
 */
#pragma once

#include <algorithm>
#include <utility>
#include <vector>

#include "engine/base/random.h"

namespace rilobix::Extensions {

template <class T>
bool IsNullOrEmpty(const std::vector<T>& items) {
  return items.empty();
}

template <class T>
bool ContainsAny(const std::vector<T>& items, const std::vector<T>& wanted) {
  return std::ranges::find_first_of(items, wanted) != items.end();
}

// True for an empty `wanted`, where ContainsAny gives false. A value repeated in `wanted` needs
// only one match in `items`.
template <class T>
bool ContainsAll(const std::vector<T>& items, const std::vector<T>& wanted) {
  return std::ranges::all_of(wanted,
                             [&](const T& each) { return std::ranges::find(items, each) != items.end(); });
}

// A separator starts a new group, so the first group is empty when the items start with one.
template <class T>
std::vector<std::vector<T>> Split(const std::vector<T>& items, auto is_separator, bool includeSeparator) {
  // One group exists from the start, so `back()` is valid for the first item. Splitting 1, 0, 2 at
  // 0 gives {1}, {2}, or {1}, {0, 2} with `includeSeparator`.
  std::vector<std::vector<T>> groups(1);
  for (const T& item : items) {
    const bool separates = is_separator(item);
    if (separates) groups.emplace_back();
    if (!separates || includeSeparator) groups.back().push_back(item);
  }
  return groups;
}

template <class T>
std::vector<T> Shuffle(std::vector<T> items) {
  // The last open place swaps with a drawn one, possibly itself, and is then settled. The draw has
  // to stay below `left` to be an open place.
  for (int left = static_cast<int>(items.size()); left > 1; --left)
    std::swap(items[left - 1], items[chance::integer(0, left)]);
  return items;
}

template <class T>
int FindCount(const std::vector<T>& items, auto counts) {
  return static_cast<int>(std::ranges::count_if(items, counts));
}

// Nothing when `start` is out of range.
template <class T>
std::vector<T> GetRange(const std::vector<T>& items, int start) {
  return start < 0 || start >= std::ssize(items) ? std::vector<T>()
                                                 : std::vector<T>(items.begin() + start, items.end());
}

template <class T>
std::vector<std::pair<int, T>> TurnEnumrableToIndexedTupleList(const std::vector<T>& items) {
  std::vector<std::pair<int, T>> indexed;
  // The size is read before the item is added, so the first item gets 0.
  for (const T& item : items) indexed.emplace_back(static_cast<int>(indexed.size()), item);
  return indexed;
}

}  // namespace rilobix::Extensions
