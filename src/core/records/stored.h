#pragma once

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// What stored records are made of. A record names itself and lists its members once, in stored order:
//
//   static constexpr std::string_view kStoredName = "Eval";
//   static void members(auto&& visit) { visit("QuestionId", &Eval::QuestionId); }
//
// Those names are the file format: changing one makes existing profiles unreadable.
namespace rilobix {

struct Absent {};
inline constexpr Absent kAbsent;

// A text or list that a save file may hold as absent. It then reads as empty, and is stored as absent again
// unless it was filled or assigned to.
template <class Contents>
class MayBeAbsent : public Contents {
 public:
  using Contents::Contents;
  MayBeAbsent() = default;
  MayBeAbsent(Contents contents) : Contents(std::move(contents)) {}
  MayBeAbsent(Absent) : absent_(true) {}

  bool absent() const { return absent_ && this->empty(); }

 private:
  bool absent_ = false;
};

using StoredText = MayBeAbsent<std::string>;

template <class Item>
using StoredList = MayBeAbsent<std::vector<Item>>;

// A fixed array of numbers or flags, which the file format tells apart from a list.
template <class Item>
struct StoredArray : StoredList<Item> {
  using List = StoredList<Item>;
  using List::List;
};

// Records by key, in the order their keys were first set.
template <class Key, class Record>
struct StoredMap : StoredList<std::pair<Key, std::shared_ptr<Record>>> {
  using List = StoredList<std::pair<Key, std::shared_ptr<Record>>>;
  using List::List;

  std::shared_ptr<Record> find(const Key& key) const {
    for (const auto& [known, record] : *this) {
      if (known == key) return record;
    }
    return nullptr;
  }

  void set(const Key& key, std::shared_ptr<Record> record) {
    for (auto& entry : *this) {
      if (entry.first != key) continue;
      entry.second = std::move(record);
      return;
    }
    this->emplace_back(key, std::move(record));
  }
};

template <class T>
concept StoredRecord = requires {
  T::kStoredName;
};

// A new record with only the stored members of a session or score record, as if it had been saved and read
// back: links are gone and intervals start now.
template <class T>
T stored_copy(const T& original) {
  if constexpr (StoredRecord<T>) {
    T copy;
    T::members([&](std::string_view, auto member) { copy.*member = stored_copy(original.*member); });
    return copy;
  } else if constexpr (requires {
                         requires StoredRecord<typename T::value_type>;
                         original.absent();
                       }) {
    T copy = original.absent() ? T(kAbsent) : T();
    for (const auto& item : original) copy.push_back(stored_copy(item));
    return copy;
  } else {
    return original;
  }
}

}  // namespace rilobix
