/*
 * Rebuilds a profile from the flat entries of an nrbf::Document. The constructor parses the bytes,
 * then profile() starts at the root slot and the read overloads call one another, picked by the
 * type of the field to fill. Class names and value types are checked on the way, and a mismatch
 * throws. Reads that copy or walk much draw on one budget, and shared_ keeps the objects that
 * several references may lead to.
 */
#include <bit>
#include <vector>

#include "core/save/nrbf_document.h"
#include "core/save/profile_codec.h"
#include "engine/base/error.h"

namespace rilobix {
namespace {

using nrbf::Entry;
using nrbf::Primitive;
using nrbf::Slot;

// Builds records from a document. The record types do not contain themselves, so the walk always ends.
class Decoder {
 public:
  // The budget grows with the file: 1,000 bytes may unfold to 256,000. document_ must stay
  // declared before shared_, whose size comes from it.
  explicit Decoder(std::string_view bytes)
      : document_(bytes), budget_(kLargestGrowth * bytes.size()), shared_(document_.entry_count()) {}

  UserData profile() {
    UserData root;
    read(root, document_.root());
    return root;
  }

 private:
  // A list or text that is referred to many times is copied each time; a crafted file could fill the memory.
  static constexpr std::size_t kLargestGrowth = 256;

  void spend(std::size_t bytes) {
    // Compared before subtracting, since the unsigned budget would wrap round to a huge one.
    if (bytes > budget_) throw Error("the file unfolds to an absurd size");
    budget_ -= bytes;
  }

  static bool is_null(const Slot& slot) { return slot.kind == Slot::Kind::nulls; }

  static std::int64_t bits(const Slot& slot, Primitive type) {
    if (slot.kind != Slot::Kind::primitive || slot.primitive != type)
      throw Error("a value is of the wrong type");
    return slot.value;
  }

  // "element+name" is how the format may write an inherited member.
  static std::size_t index_of(const nrbf::Class& layout, std::string_view name) {
    for (std::size_t i = 0; i < layout.members.size(); ++i) {
      // Without a '+', find gives npos and npos + 1 is 0, so the whole name is compared;
      // "Base+level" is compared as "level".
      if (layout.members[i].substr(layout.members[i].find('+') + 1) == name) return i;
    }
    throw Error("{} lacks the member {}", layout.name, name);
  }

  // Members nearly always stand where this program writes them.
  const Slot& member(const Entry& entry, std::string_view name, std::size_t usual_index) {
    const auto& names = entry.layout->members;
    if (usual_index < names.size() && names[usual_index] == name) return document_.slots(entry)[usual_index];
    // The search takes time for each name, so it is paid for: a name of 40 characters costs 40 /
    // 16 + 1 = 3.
    for (const std::string_view each : names) spend(each.size() / 16 + 1);
    return document_.slots(entry)[index_of(*entry.layout, name)];
  }

  const Entry& generic_instance(const Slot& slot, std::string_view class_name) const {
    const Entry& entry = document_.follow(slot, Entry::Kind::instance);
    // The type arguments follow class_name inside the stored name, so only its beginning is
    // compared; items of a wrong type throw when they are read themselves.
    if (!entry.layout->name.starts_with(class_name)) throw Error("expected {}", class_name);
    return entry;
  }

  std::span<const Slot> items(const Slot& slot) {
    const auto slots = document_.slots(document_.follow(slot, Entry::Kind::array));
    spend(slots.size());
    return slots;
  }

  void read(bool& value, const Slot& slot) { value = bits(slot, Primitive::boolean) != 0; }
  void read(int& value, const Slot& slot) { value = static_cast<int>(bits(slot, Primitive::int32)); }
  void read(float& value, const Slot& slot) {
    value = std::bit_cast<float>(static_cast<std::int32_t>(bits(slot, Primitive::float32)));
  }

  void read(DateTime& value, const Slot& slot) {
    // The mask clears the top two bits and keeps the lower 62.
    constexpr std::int64_t kWithoutZoneKind = (std::int64_t{1} << 62) - 1;
    value.ticks = bits(slot, Primitive::date_time) & kWithoutZoneKind;
  }

  void read(std::string& value, const Slot& slot) {
    const std::string_view text = document_.follow(slot, Entry::Kind::text).text;
    spend(text.size());
    value = text;
  }

  void read(StoredText& value, const Slot& slot) {
    // Without the cast this overload would call itself.
    if (present(value, slot)) read(static_cast<std::string&>(value), slot);
  }

  template <StoredRecord T>
  void read(T& record, const Slot& slot) {
    const Entry& entry = document_.follow(slot, Entry::Kind::instance);
    if (entry.layout->name != T::kStoredName)
      throw Error("expected {}, not {}", T::kStoredName, entry.layout->name);
    spend(sizeof(T));
    std::size_t index = 0;
    // The index counts fields as T::members visits them, so the third is first looked for at place
    // 2.
    T::members([&](std::string_view name, auto field) { read(record.*field, member(entry, name, index++)); });
  }

  template <class T>
  void read(std::optional<T>& record, const Slot& slot) {
    if (!is_null(slot)) read(record.emplace(), slot);
  }

  template <class T>
  void read(std::shared_ptr<T>& record, const Slot& slot) {
    const Entry& entry = document_.follow(slot, Entry::Kind::instance);
    std::shared_ptr<void>& known = shared_[document_.number(entry)];
    // The pointers in shared_ have lost their type, so the class name is compared before the cast.
    if (known && entry.layout->name == T::kStoredName) {
      record = std::static_pointer_cast<T>(known);
      return;
    }
    record = std::make_shared<T>();
    read(*record, slot);
    // Later references to this entry get the same object, at no further cost to the budget.
    known = record;
  }

  template <class T>
  void read(StoredArray<T>& array, const Slot& slot) {
    if (!present(array, slot)) return;
    const auto stored = items(slot);
    array.reserve(stored.size());
    for (const Slot& item : stored) {
      T value{};  // an array of flags holds no bool to read into
      read(value, item);
      array.push_back(value);
    }
  }

  // A null record holds nothing and is left out, so that no caller meets one.
  template <class T>
  void read(StoredList<T>& list, const Slot& slot) {
    if (!present(list, slot)) return;
    const Entry& entry = generic_instance(slot, nrbf::kListClass);
    std::int64_t left = bits(member(entry, "_size", 1), Primitive::int32);
    const auto stored = items(member(entry, "_items", 0));
    if (left < 0) throw Error("a list's size is negative");
    // A huge _size claims no memory by itself: no more is reserved than there are slots.
    list.reserve(std::min(stored.size(), static_cast<std::size_t>(left)));
    spend(list.capacity() * sizeof(T));
    for (auto item = stored.begin(); left > 0; ++item) {
      if (item == stored.end()) throw Error("a list is longer than its items");
      // One slot may stand for a run of nulls that reaches beyond the size: with 4 left and a run
      // of 10, count is 4 and the loop ends.
      const std::int64_t count = is_null(*item) ? std::min(item->value, left) : 1;
      left -= count;
      if (!is_null(*item)) {
        read(list.emplace_back(), *item);
      } else if constexpr (std::is_same_v<T, StoredText>) {
        // A single slot can ask for very many absent texts, so they are paid for before they are
        // made.
        spend(static_cast<std::size_t>(count) * sizeof(T));
        list.insert(list.end(), static_cast<std::size_t>(count), kAbsent);
      }
    }
  }

  template <class Key, class T>
  void read(StoredMap<Key, T>& map, const Slot& slot) {
    if (!present(map, slot)) return;
    const Entry& entry = generic_instance(slot, nrbf::kDictionaryClass);
    // With a HashSize of 0 the pairs are not looked at, and the map is present but empty.
    if (bits(member(entry, "HashSize", 2), Primitive::int32) == 0) return;
    const auto stored = items(member(entry, "KeyValuePairs", 3));
    spend(stored.size() * sizeof(typename StoredMap<Key, T>::value_type));
    map.reserve(stored.size());
    for (const Slot& item : stored) {
      const Entry& pair = generic_instance(item, nrbf::kPairClass);
      const Slot& value = member(pair, "value", 1);
      if (is_null(value)) continue;
      auto& [key, record] = map.emplace_back();
      read(key, member(pair, "key", 0));
      read(record, value);
    }
  }

  // Leaves `value` empty, or absent for a null.
  template <class T>
  static bool present(T& value, const Slot& slot) {
    value = is_null(slot) ? T(kAbsent) : T();
    return !is_null(slot);
  }

  nrbf::Document document_;
  std::size_t budget_;
  std::vector<std::shared_ptr<void>> shared_;  // by the number of their entry
};

}  // namespace

UserData decode_profile(std::string_view bytes) { return Decoder(bytes).profile(); }

}  // namespace rilobix
