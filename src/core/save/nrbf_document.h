#pragma once

#include <cstdint>
#include <deque>
#include <span>
#include <string_view>
#include <unordered_map>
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

 private:
  friend class Parser;

  std::int32_t root_id_ = 0;
  std::deque<Class> classes_;
  std::unordered_map<std::int32_t, Entry> entries_;
  std::vector<Slot> slots_;
};

}  // namespace rilobix::nrbf
