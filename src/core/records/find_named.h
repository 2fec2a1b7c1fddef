#pragma once

#include <string_view>

namespace rilobix {

// The first record of `list` whose `member` is `name`, or null.
template <class List, class Member>
auto* find_named(List& list, Member member, std::string_view name) {
  for (auto& record : list) {
    if (record.*member == name) return &record;
  }
  return decltype(list.data())();
}

}  // namespace rilobix
