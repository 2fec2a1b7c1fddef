/*
 * Reads a save file in one pass into flat tables: entries for the records that have an id, slots
 * for their values, and class layouts. A slot that points to another record keeps just its id, and
 * follow() resolves it on demand, so forward references and cycles cost nothing while parsing. The
 * ids are found through by_id_, a hash table with linear probing that holds entry numbers counted
 * from 1, with 0 for a free place.
 */
#include "core/save/nrbf_document.h"

#include <algorithm>
#include <bit>
#include <cstring>

#include "engine/base/error.h"
#include "engine/base/text.h"

namespace rilobix::nrbf {

// The format stores numbers in little-endian order and read() copies their bytes unchanged.
static_assert(std::endian::native == std::endian::little);

// Fills a Document from a stream.
class Parser {
 public:
  Parser(std::string_view bytes, Document& document)
      : rest_(bytes), size_(bytes.size()), document_(document) {}

  void parse() {
    if (read<Record>() != Record::header) fail("this is not a save file");
    document_.root_id_ = read<std::int32_t>();
    read<std::int32_t>();
    // The major version must be 1 and the minor 0; || reads them in that order. The number skipped
    // before them is the header id.
    if (read<std::int32_t>() != 1 || read<std::int32_t>() != 0) fail("unknown format version");
    while (peek() != Record::end) {
      // Records with an id come back as references, so a bare null or primitive at the top level
      // is refused.
      if (record(0).kind != Slot::Kind::reference) fail("a value stands outside any record");
    }
    // The loop only peeks at the end tag, so that one byte is still left here.
    if (rest_.size() > 1) fail("bytes follow the end");
  }

 private:
  // record(), instance(), array() and value() call each other for nested records, so this bounds
  // the call stack.
  static constexpr int kDeepestNesting = 32;

  [[noreturn]] void fail(std::string_view reason) const {
    throw Error("{} (at byte {})", reason, size_ - rest_.size());
  }

  // Whatever advances through the input does so here, so this one check keeps the reads within the
  // bytes.
  std::string_view take(std::size_t count) {
    if (count > rest_.size()) fail("the file ends too early");
    const std::string_view taken = rest_.substr(0, count);
    rest_.remove_prefix(count);
    return taken;
  }

  template <class T>
  T read() {
    T value;
    // Values are not aligned in the stream, so they are copied out and not read through a cast
    // pointer.
    std::memcpy(&value, take(sizeof value).data(), sizeof value);
    return value;
  }

  Record peek() const {
    if (rest_.empty()) fail("the file ends too early");
    return static_cast<Record>(rest_.front());
  }

  std::size_t read_length() {
    const auto length = read<std::int32_t>();
    if (length < 0) fail("a length is negative");
    return static_cast<std::size_t>(length);
  }

  // The length comes in groups of 7 bits, lowest first, and a set high bit means that another byte
  // follows: 0xAC 0x02 is 44 + (2 << 7) = 300. At most five bytes are accepted. The result is a
  // view into the input, not a copy.
  std::string_view read_text() {
    std::size_t length = 0;
    for (int shift = 0;; shift += 7) {
      if (shift > 28) fail("a text's length is malformed");
      const auto byte = read<std::uint8_t>();
      length |= std::size_t{byte & 0x7Fu} << shift;
      if (byte < 0x80) break;
    }
    const std::string_view content = take(length);
    if (!text::is_valid(content)) fail("a text is not UTF-8");
    return content;
  }

  // Only the width decides how a value is read, and its bits are kept as a signed integer beside
  // its type. A byte of 200 is held as -56, so whoever uses the slot has to convert it by type.
  Slot primitive(Primitive type) {
    using enum Primitive;
    switch (type) {
      case boolean:
      case byte:
      case signed_byte:
        return {Slot::Kind::primitive, type, read<std::int8_t>()};
      case int16:
      case uint16:
        return {Slot::Kind::primitive, type, read<std::int16_t>()};
      case int32:
      case uint32:
      case float32:
        return {Slot::Kind::primitive, type, read<std::int32_t>()};
      case int64:
      case uint64:
      case float64:
      case time_span:
      case date_time:
        return {Slot::Kind::primitive, type, read<std::int64_t>()};
      default:
        fail("unknown primitive type");
    }
  }

  Primitive primitive_type() {
    const auto type = read<Primitive>();
    // Other unknown numbers pass here and fail in primitive() once a value of that type is read.
    if (type == Primitive::none) fail("unknown primitive type");
    return type;
  }

  // Only a primitive's type matters: every other value says itself what it is.
  Primitive type_details(MemberType type) {
    if (type > MemberType::primitive_array) fail("unknown member type");
    if (type == MemberType::primitive) return primitive_type();
    if (type == MemberType::primitive_array) primitive_type();
    // Class names and library ids are read only to step over them.
    if (type == MemberType::system_class || type == MemberType::library_class) read_text();
    if (type == MemberType::library_class) read<std::int32_t>();
    return Primitive::none;
  }

  Slot record(int depth) {
    if (depth > kDeepestNesting) fail("records are nested too deeply");
    auto kind = read<Record>();
    // Library records may stand before any record. They carry nothing that is needed, so they are
    // skipped until another kind comes.
    for (; kind == Record::library; kind = read<Record>()) {
      read<std::int32_t>();
      read_text();
    }
    switch (kind) {
      case Record::null:
        return {};
      case Record::short_null_run:
        return null_run(read<std::uint8_t>());
      case Record::null_run:
        return null_run(read<std::int32_t>());
      case Record::typed_primitive:
        return primitive(primitive_type());
      case Record::reference:
        return {Slot::Kind::reference, Primitive::none, read<std::int32_t>()};
      default:
        return entry(kind, read<std::int32_t>(), depth);
    }
  }

  Slot null_run(std::int32_t count) const {
    if (count <= 0) fail("a run of nulls is empty");
    return {Slot::Kind::nulls, Primitive::none, count};
  }

  Slot entry(Record kind, std::int32_t id, int depth) {
    switch (kind) {
      case Record::string:
        define(id, {.kind = Entry::Kind::text, .text = read_text()});
        break;
      case Record::system_class:
      case Record::library_class:
        instance(id, new_class(kind), depth);
        break;
      case Record::class_with_id:
        // The class was described by an earlier instance, whose id follows. Only the layout is
        // kept from the entry found, because entries_ may move when it grows.
        instance(id,
                 *document_
                      .follow({Slot::Kind::reference, Primitive::none, read<std::int32_t>()},
                              Entry::Kind::instance)
                      .layout,
                 depth);
        break;
      case Record::array:
      case Record::primitive_array:
      case Record::object_array:
      case Record::string_array:
        array(kind, id, depth);
        break;
      default:
        fail("unknown record type");
    }
    return {Slot::Kind::reference, Primitive::none, id};
  }

  void define(std::int32_t id, Entry added) {
    added.id = id;
    if (!document_.add(added)) fail("an id is used twice");
  }

  const Class& new_class(Record kind) {
    // Entries keep pointers to their layouts, so classes_ must not move its elements when it
    // grows.
    Class& layout = document_.classes_.emplace_back();
    layout.name = read_text();
    // Each name takes at least its length byte, so a huge claimed count runs into the end of the
    // input.
    for (std::size_t left = read_length(); left > 0; --left) layout.members.push_back(read_text());
    // All type bytes stand together before the first detail, so take() removes them in one piece
    // before the loop reads on.
    for (const char type : take(layout.members.size()))
      layout.primitives.push_back(type_details(static_cast<MemberType>(type)));
    if (kind == Record::library_class) read<std::int32_t>();
    return layout;
  }

  void instance(std::int32_t id, const Class& layout, int depth) {
    const std::size_t first = document_.slots_.size();
    const std::size_t count = layout.members.size();
    // Each member takes at least one byte, so a larger count cannot be met. Checking first avoids
    // reserving slots for it.
    if (count > rest_.size()) fail("the file ends too early");
    // Defined before its members are read, because a nested record may reuse this instance's class
    // by its id.
    define(id, {.kind = Entry::Kind::instance, .layout = &layout, .first_slot = first, .slot_count = count});
    // Claiming the whole block now keeps the members side by side, while nested records put their
    // slots behind it.
    document_.slots_.resize(first + count);
    for (std::size_t i = 0; i < count; ++i) {
      const Slot member = value(layout.primitives[i], depth);
      if (member.kind == Slot::Kind::nulls && member.value > 1)
        fail("a run of nulls stands outside an array");
      // Stored by index after the member is read, since nested records may have grown slots_ and
      // moved it.
      document_.slots_[first + i] = member;
    }
  }

  // A run of nulls stays one slot, so a claimed length costs no memory.
  void array(Record kind, std::int32_t id, int depth) {
    constexpr std::uint8_t kJagged = 1;
    // Single and jagged arrays, 0 and 1, pass if their rank is 1.
    if (kind == Record::array && (read<std::uint8_t>() > kJagged || read<std::int32_t>() != 1)) {
      fail("an array has several dimensions");
    }
    std::size_t left = read_length();
    Primitive item_type = Primitive::none;
    if (kind == Record::array) item_type = type_details(read<MemberType>());
    if (kind == Record::primitive_array) item_type = primitive_type();

    // Nested arrays share open_items_ as a stack. If the outer array has 2 items when an inner one
    // adds 3, the inner copies items 2 to 4 into slots_ and cuts the stack back to 2. Writing
    // straight to slots_ would mix the slots of nested records with this array's.
    const std::size_t outer_items = open_items_.size();
    while (left > 0) {
      const Slot item = value(item_type, depth);
      // An array of length 5 with one item and a run of 4 nulls ends with 2 slots, so slot_count
      // can be less than the array's length.
      const std::size_t count = item.kind == Slot::Kind::nulls ? static_cast<std::size_t>(item.value) : 1;
      // Checked before the subtraction, because left is unsigned and would wrap.
      if (count > left) fail("a run of nulls is longer than its array");
      left -= count;
      open_items_.push_back(item);
    }
    const auto items = std::span(open_items_).subspan(outer_items);
    define(id,
           {.kind = Entry::Kind::array, .first_slot = document_.slots_.size(), .slot_count = items.size()});
    document_.slots_.insert(document_.slots_.end(), items.begin(), items.end());
    open_items_.resize(outer_items);
  }

  Slot value(Primitive type, int depth) {
    // Primitives hold nothing nested, so only a record goes one level deeper.
    return type == Primitive::none ? record(depth + 1) : primitive(type);
  }

  std::string_view rest_;
  std::size_t size_;
  Document& document_;
  std::vector<Slot> open_items_;  // of the arrays being read, innermost last
};

// The two estimates affect just the memory set aside at the start. For 16,000 bytes they give
// 1,000 entries, bit_width(2000) = 11 and so 2,048 places. The table must exist before the parser
// runs, since adding an entry searches it.
Document::Document(std::string_view bytes) {
  constexpr std::size_t kUsualBytesPerEntry = 16;
  constexpr std::size_t kUsualBytesPerSlot = 6;
  const std::size_t usual_entries = bytes.size() / kUsualBytesPerEntry;
  entries_.reserve(usual_entries);
  slots_.reserve(bytes.size() / kUsualBytesPerSlot);
  id_bits_ = std::max(4, static_cast<int>(std::bit_width(2 * usual_entries)));
  by_id_.assign(std::size_t{1} << id_bits_, 0);
  Parser(bytes, *this).parse();
}

std::size_t Document::place_of(std::int32_t id) const {
  // Multiplying by 2^64 divided by the golden ratio spreads both runs of ids and ids far apart.
  constexpr std::uint64_t kSpread = 0x9E3779B97F4A7C15;
  // The size is a power of two, so the mask wraps the search from the last place to the first.
  const std::size_t mask = by_id_.size() - 1;
  // The top id_bits_ bits of the product pick the place. The unsigned cast keeps a negative id
  // from being sign-extended.
  std::size_t place = (static_cast<std::uint32_t>(id) * kSpread) >> (64 - id_bits_);
  while (by_id_[place] != 0 && entries_[by_id_[place] - 1].id != id) place = (place + 1) & mask;
  // Either the place of the id or the free place where it belongs. The search ends because add()
  // keeps at least half of the table free.
  return place;
}

bool Document::add(const Entry& added) {
  if (by_id_[place_of(added.id)] != 0) return false;
  entries_.push_back(added);
  // With 16 places, 8 entries fit and the ninth doubles the table.
  if (2 * entries_.size() > by_id_.size()) {
    ++id_bits_;
    by_id_.assign(std::size_t{1} << id_bits_, 0);
    // A new size changes every place, so the older entries are placed again; the new one follows
    // below.
    for (std::size_t number = 0; number < entries_.size() - 1; ++number)
      by_id_[place_of(entries_[number].id)] = static_cast<std::uint32_t>(number + 1);
  }
  by_id_[place_of(added.id)] = static_cast<std::uint32_t>(entries_.size());
  return true;
}

// A reference to an id that no record defined is noticed here, not while parsing. The kind is
// checked too, so the caller can rely on the fields that belong to it.
const Entry& Document::follow(const Slot& slot, Entry::Kind kind) const {
  if (slot.kind != Slot::Kind::reference) throw Error("a record was expected");
  const std::uint32_t listed = by_id_[place_of(static_cast<std::int32_t>(slot.value))];
  if (listed == 0) throw Error("record {} is missing", slot.value);
  const Entry& found = entries_[listed - 1];
  if (found.kind != kind) throw Error("record {} is of the wrong kind", slot.value);
  return found;
}

}  // namespace rilobix::nrbf
