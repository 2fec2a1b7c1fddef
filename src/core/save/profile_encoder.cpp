/*
 * Writes a profile as a stream of records, breadth first. After the header, the library and the
 * root, profile() works through pending_: write() puts a simple value in place but for a record or
 * a collection only a reference with a fresh id, and queues the value for define(), which may
 * queue more. The declare overloads give the stored type of each C++ type. The queue keeps
 * pointers, so the profile must stay unchanged until the stream is whole. An Encoder serves for
 * one profile, as its ids and tables are not reset.
 */
#include <fmt/core.h>

#include <unordered_map>

#include "core/save/nrbf.h"
#include "core/save/profile_codec.h"
#include "engine/base/text.h"

namespace rilobix {
namespace {

using nrbf::MemberType;
using nrbf::Primitive;
using nrbf::Record;

constexpr std::string_view kOwnLibrary = "rilobix, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";
constexpr std::string_view kSystemLibrary =
    "mscorlib, Version=4.0.0.0, Culture=neutral, PublicKeyToken=b77a5c561934e089";
constexpr std::int32_t kRootId = 1;
constexpr std::int32_t kLibraryId = 2;

// How a class record declares a member, or an array its items.
struct Declared {
  MemberType type;
  std::string class_name;
  Primitive primitive = Primitive::none;

  std::string as_type_argument() const {
    return fmt::format("[{}, {}]", class_name,
                       type == MemberType::library_class ? kOwnLibrary : kSystemLibrary);
  }
  // Texts have an array type of their own that needs no class name; a library class X becomes X[],
  // still a library class.
  Declared as_array() const {
    return type == MemberType::string ? Declared{MemberType::string_array}
                                      : Declared{type, class_name + "[]"};
  }
};

// For a list of ints this gives name[[System.Int32, mscorlib, ...]]: the outer brackets come from
// here, the inner ones from as_type_argument().
Declared generic(std::string_view name, const Declared& argument) {
  return {MemberType::system_class, fmt::format("{}[{}]", name, argument.as_type_argument())};
}

Declared generic(std::string_view name, const Declared& key, const Declared& value) {
  return {MemberType::system_class,
          fmt::format("{}[{},{}]", name, key.as_type_argument(), value.as_type_argument())};
}

Declared declare(bool) { return {MemberType::primitive, "System.Boolean", Primitive::boolean}; }
Declared declare(int) { return {MemberType::primitive, "System.Int32", Primitive::int32}; }
Declared declare(float) { return {MemberType::primitive, "System.Single", Primitive::float32}; }
Declared declare(DateTime) { return {MemberType::primitive, "System.DateTime", Primitive::date_time}; }
Declared declare(const std::string&) { return {MemberType::string, "System.String"}; }

template <StoredRecord T>
Declared declare(const T&) {
  // The decoder compares this name in full, so changing kStoredName makes existing files
  // unreadable.
  return {MemberType::library_class, std::string(T::kStoredName)};
}
template <class T>
Declared declare(const std::optional<T>&) {
  // T() is made only for its type. An optional is declared as what it holds; that it is empty
  // shows in the value, as a null record.
  return declare(T());
}
template <class T>
Declared declare(const std::shared_ptr<T>&) {
  return declare(T());
}
template <class T>
Declared declare(const StoredArray<T>&) {
  return {MemberType::primitive_array, "", declare(T()).primitive};
}
template <class T>
Declared declare(const StoredList<T>&) {
  return generic(nrbf::kListClass, declare(T()));
}
template <class Key, class T>
Declared declare(const StoredMap<Key, T>&) {
  return generic(nrbf::kDictionaryClass, declare(Key()), declare(T()));
}

struct ClassLayout {
  Declared self;
  std::vector<std::pair<std::string_view, Declared>> members;
};

// Writes each record after the one that refers to it, as the format's other writers do.
class Encoder {
 public:
  std::string profile(const UserData& root) {
    put(Record::header, kRootId, std::int32_t{-1}, std::int32_t{1}, std::int32_t{0});
    put(Record::library, kLibraryId);
    put_text(kOwnLibrary);
    define(kRootId, root);
    for (std::size_t i = 0; i < pending_.size(); ++i) {
      // A copy, and an index instead of an iterator, because define() may append to pending_ and
      // so move its elements.
      const Pending next = pending_[i];
      next.define(*this, next.id, next.value);
    }
    put(Record::end);
    return std::move(bytes_);
  }

 private:
  struct Pending {
    void (*define)(Encoder&, std::int32_t id, const void* value);
    std::int32_t id;
    const void* value;
  };

  // Copies raw bytes, so the type of an argument sets how many are written: std::int32_t{0} gives
  // four, std::uint8_t{0} one. Their order is the machine's own.
  template <class... Values>
  void put(Values... values) {
    (bytes_.append(reinterpret_cast<const char*>(&values), sizeof values), ...);
  }

  void put_text(std::string_view content) {
    std::size_t length = content.size();
    // Seven bits go into each byte, lowest first, with the top bit set while more follow: 300
    // gives 0xAC, then 0x02.
    for (; length >= 0x80; length >>= 7) put(static_cast<std::uint8_t>(length | 0x80));
    put(static_cast<std::uint8_t>(length));
    bytes_ += content;
  }

  void put_details(const Declared& declared) {
    if (declared.primitive != Primitive::none) put(declared.primitive);
    if (declared.type == MemberType::system_class || declared.type == MemberType::library_class)
      put_text(declared.class_name);
    if (declared.type == MemberType::library_class) put(kLibraryId);
  }

  // The layout goes out with the first instance of a class; later ones name that instance.
  template <class MakeLayout>
  void begin_instance(std::int32_t id, MakeLayout make_layout) {
    // Each lambda has a type of its own, so each define() that passes one gets its own copy of
    // this variable, whose address serves as the key of the class.
    static constexpr char kOnePerClass = 0;
    const auto [first, is_first] = first_instances_.try_emplace(&kOnePerClass, id);
    // If id 5 brought the layout, a second instance with id 9 is written as class_with_id, 9, 5,
    // and make_layout is not called.
    if (!is_first) return put(Record::class_with_id, id, first->second);

    const ClassLayout layout = make_layout();
    const bool is_own = layout.self.type == MemberType::library_class;
    put(is_own ? Record::library_class : Record::system_class, id);
    put_text(layout.self.class_name);
    put(static_cast<std::int32_t>(layout.members.size()));
    for (const auto& member : layout.members) put_text(member.first);
    for (const auto& member : layout.members) put(member.second.type);
    for (const auto& member : layout.members) put_details(member.second);
    if (is_own) put(kLibraryId);
  }

  void begin_array(std::int32_t id, std::size_t size, const Declared& item) {
    const auto length = static_cast<std::int32_t>(size);
    if (item.type == MemberType::string) return put(Record::string_array, id, length);
    if (item.type == MemberType::primitive) return put(Record::primitive_array, id, length, item.primitive);
    put(Record::array, id, std::uint8_t{0}, std::int32_t{1}, length, item.type);
    put_details(item);
  }

  template <class T>
  std::int32_t refer(const T& value) {
    // Only the address is kept, so the value must live until the queue is done; a temporary must
    // not come here.
    pending_.push_back({[](Encoder& self, std::int32_t id, const void* later) {
                          self.define(id, *static_cast<const T*>(later));
                        },
                        ++last_id_, &value});
    put(Record::reference, last_id_);
    return last_id_;
  }

  // As a member or an item.

  void write(bool value) { put(value); }
  void write(int value) { put(value); }
  void write(float value) { put(value); }
  void write(DateTime value) { put(value.ticks); }

  void write(const std::string& value) {
    // A text stands in place under a fresh id; equal texts are written again in full.
    put(Record::string, ++last_id_);
    // One stray byte must not make the whole profile unreadable.
    text::is_valid(value) ? put_text(value) : put_text(text::encode(text::decode(value)));
  }
  void write(const StoredText& value) {
    value.absent() ? put(Record::null) : write(static_cast<const std::string&>(value));
  }

  template <StoredRecord T>
  void write(const T& record) {
    refer(record);
  }

  template <class T>
  void write(const std::optional<T>& record) {
    record ? write(*record) : put(Record::null);
  }

  template <class T>
  void write(const std::shared_ptr<T>& record) {
    if (!record) return put(Record::null);
    // Ids given out here start at 3, so the 0 of a new place means not yet written. The reference
    // stays valid through refer(), which leaves this map alone.
    std::int32_t& id = shared_ids_[record.get()];
    if (id != 0) return put(Record::reference, id);
    id = refer(*record);
  }

  // StoredText has absent() too, but its plain overload is preferred to a template.
  template <class Collection>
  requires requires(const Collection& collection) { collection.absent(); }
  void write(const Collection& collection) {
    if (collection.absent()) return put(Record::null);
    refer(collection);
  }

  // As a record of its own.

  template <StoredRecord T>
  void define(std::int32_t id, const T& record) {
    begin_instance(id, [&] {
      ClassLayout layout{declare(record)};
      T::members([&](std::string_view name, auto field) {
        layout.members.emplace_back(name, declare(record.*field));
      });
      return layout;
    });
    // Values carry no names, so they must come in the order of the layout; both get it from
    // T::members.
    T::members([&](std::string_view, auto field) { write(record.*field); });
  }

  template <class T>
  void define(std::int32_t id, const StoredArray<T>& array) {
    define_items<T>(id, array);
  }

  template <class T>
  void define(std::int32_t id, const StoredList<T>& list) {
    begin_instance(id, [&] {
      return ClassLayout{
          declare(list),
          {{"_items", declare(T()).as_array()}, {"_size", declare(0)}, {"_version", declare(0)}}};
    });
    // The items follow their list at once instead of being queued, so their id is taken before the
    // reference to it is written.
    const std::int32_t items_id = ++last_id_;
    put(Record::reference, items_id, static_cast<std::int32_t>(list.size()), std::int32_t{0});
    define_items<T>(items_id, list);
  }

  template <class T>
  void define_items(std::int32_t id, const std::vector<T>& items) {
    static const Declared kItem = declare(T());
    begin_array(id, items.size(), kItem);
    // Flags come out of a vector of bool as temporaries; write(bool) puts them at once and keeps
    // no pointer.
    for (const T& item : items) write(item);
  }

  template <class Key, class T>
  void define(std::int32_t id, const StoredMap<Key, T>& map) {
    static const Declared kComparer = generic(nrbf::kComparerClass, declare(Key()));
    static const Declared kPair = generic(nrbf::kPairClass, declare(Key()), declare(T()));
    begin_instance(id, [&] {
      return ClassLayout{declare(map),
                         {{"Version", declare(0)},
                          {"Comparer", kComparer},
                          {"HashSize", declare(0)},
                          {"KeyValuePairs", kPair.as_array()}}};
    });
    const std::int32_t comparer_id = ++last_id_;
    const std::int32_t pairs_id = ++last_id_;
    // Odd and at least 3: 0 pairs give 3, 4 give 5, 7 give 7. A 0 would make the decoder pass over
    // the pairs.
    const auto hash_size = static_cast<std::int32_t>(std::max<std::size_t>(3, map.size() | 1));
    put(std::int32_t{0}, Record::reference, comparer_id, hash_size, Record::reference, pairs_id);
    begin_instance(comparer_id, [] { return ClassLayout{kComparer}; });
    begin_array(pairs_id, map.size(), kPair);
    // Bound by reference, since write(record) may queue an address inside the element; a copy
    // would be gone by the time it is used.
    for (const auto& [key, record] : map) {
      // A pair is a value: it stands inside its array, under a negative id.
      begin_instance(-++last_id_, [] {
        return ClassLayout{kPair, {{"key", declare(Key())}, {"value", declare(T())}}};
      });
      write(key);
      write(record);
    }
  }

  std::string bytes_;
  // The last id given out. Pairs share the counter with the sign turned: after 11 comes -12, then
  // 13.
  std::int32_t last_id_ = kLibraryId;
  std::vector<Pending> pending_;
  std::unordered_map<const void*, std::int32_t> first_instances_;
  std::unordered_map<const void*, std::int32_t> shared_ids_;
};

}  // namespace

std::string encode_profile(const UserData& profile) { return Encoder().profile(profile); }

}  // namespace rilobix
