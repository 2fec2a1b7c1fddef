#pragma once

#include <cstdint>
#include <deque>
#include <span>
#include <string_view>
#include <vector>

#include "core/save/nrbf.h"

namespace rilobix::nrbf {

// A member or an item.
struct Slot {
  enum class Kind : std::uint8_t { nulls, primitive, reference };

  Kind kind = Kind::nulls;
  Primitive primitive = Primitive::none;
  std::int64_t value = 1;  // how many nulls, the primitive's bits, or the id referred to
};

struct Class {
  std::string_view name;
  std::vector<std::string_view> members;
  std::vector<Primitive> primitives;  // `none` for a member that is a record
};

// An instance of a class, an array or a text.
struct Entry {
  enum class Kind : std::uint8_t { instance, array, text };

  Kind kind;
  std::int32_t id = 0;
  const Class* layout = nullptr;
  std::string_view text;
  std::size_t first_slot = 0;
  std::size_t slot_count = 0;
};

// A stream taken apart into flat entries. Nothing is built from class names and no reference is followed,
// so cycles are harmless; memory and time grow only with the stream's length.
class Document {
 public:
  // Points into `bytes`. Throws unless they are one whole, well-formed stream.
  explicit Document(std::string_view bytes);

  Slot root() const { return {Slot::Kind::reference, Primitive::none, root_id_}; }
  // Throws unless `slot` refers to an entry of that kind.
  const Entry& follow(const Slot& slot, Entry::Kind kind) const;
  std::span<const Slot> slots(const Entry& entry) const {
    return std::span(slots_).subspan(entry.first_slot, entry.slot_count);
  }
  // Entries are numbered from 0 in the order of the stream, so that a vector can hold what is known of each.
  std::size_t entry_count() const { return entries_.size(); }
  std::size_t number(const Entry& entry) const { return static_cast<std::size_t>(&entry - entries_.data()); }

 private:
  friend class Parser;

  // Where the entry of `id` is listed in `by_id_`, or the free place where it would go.
  std::size_t place_of(std::int32_t id) const;
  // Lists `added` under its id; false if the id is taken.
  bool add(const Entry& added);

  std::int32_t root_id_ = 0;
  std::deque<Class> classes_;
  std::vector<Entry> entries_;
  // A table of open addressing by id: each place holds 1 + a number in `entries_`, or 0 when free. Its size
  // is a power of two, at least twice the number of entries, so that a search soon meets a free place.
  std::vector<std::uint32_t> by_id_;
  int id_bits_ = 0;
  std::vector<Slot> slots_;
};

}  // namespace rilobix::nrbf
