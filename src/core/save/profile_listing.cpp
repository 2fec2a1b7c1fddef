/*
 * Turns a list of entries into one string of bytes and back. The encoder writes a fixed header,
 * the number of entries and then the members of each; the decoder takes the same values off the
 * front of its input. Both pass their entries through one shared walk. Values carry no names, so
 * order alone gives them meaning, and the decoder throws rather than return part of a list.
 */
#include "core/save/profile_listing.h"

#include <fmt/core.h>

#include <bit>
#include <charconv>

#include "engine/base/error.h"
#include "engine/base/text.h"

namespace rilobix::StoredProfiles {
namespace {

// Every value is "length:bytes", or "-" for an absent text or list, so that no text needs escaping.
constexpr std::string_view kHeader = "rilobix profiles listing 1\n";
constexpr std::string_view kAbsentValue = "-";

// The members of an entry in the listing's order: the one description that both the writer and the reader
// walk, so that neither can take one member for another.
template <class Entry, class Visit>
void walk(Entry& entry, Visit& visit) {
  // Entry is const when writing and mutable when reading. The order of these calls is the format:
  // after a change here, listings already stored are refused or misread unless kHeader changes
  // too.
  visit.text(entry.profile.playerName);
  visit.number(entry.stamp.size);
  visit.signed_number(entry.stamp.changed_ns);
  visit.number(entry.stamp.inode);
  visit.stored(entry.profile.languageApp);
  visit.stored(entry.profile.fileName);
  visit.stored(entry.profile.photo_de_Profil);
  visit.colour(entry.profile.color);
  visit.flag(entry.profile.latestUser);
  visit.flag(entry.profile.has_unsent_sessions);
}

class Writer {
 public:
  void text(std::string_view value) {
    fmt::format_to(std::back_inserter(bytes), "{}:{}", value.size(), value);
  }
  void number(std::uint64_t value) { text(std::to_string(value)); }
  // Reinterpreted as unsigned, so no minus sign is written: -1 becomes 20:18446744073709551615.
  void signed_number(std::int64_t value) { number(std::bit_cast<std::uint64_t>(value)); }
  void flag(bool value) { number(value); }
  void absent() { bytes.append(kAbsentValue); }
  void stored(const StoredText& value) {
    if (value.absent()) return absent();
    text(value);
  }
  // An empty array is written as 1:0, which keeps it apart from an absent one. Each float goes as
  // its bit pattern, so nothing is rounded: 1.0 becomes 10:1065353216.
  void colour(const StoredArray<float>& value) {
    if (value.absent()) return absent();
    number(value.size());
    for (const float part : value) number(std::bit_cast<std::uint32_t>(part));
  }

  std::string bytes{kHeader};
};

class Reader {
 public:
  explicit Reader(std::string_view bytes) : rest_(bytes) {
    if (!rest_.starts_with(kHeader)) throw Error("this is not a listing of profiles");
    rest_.remove_prefix(kHeader.size());
  }

  bool absent() {
    // A text starts with the digits of its length, so a dash here can only be the absent mark; a
    // text of one dash arrives as 1:-.
    if (!rest_.starts_with(kAbsentValue)) return false;
    rest_.remove_prefix(kAbsentValue.size());
    return true;
  }

  std::string_view text() {
    const std::size_t colon = rest_.find(':');
    const std::uint64_t length = parse(rest_.substr(0, colon));
    rest_.remove_prefix(colon + 1);
    if (length > rest_.size()) throw Error("the listing is cut short");
    const std::string_view value = rest_.substr(0, length);
    rest_.remove_prefix(length);
    if (!text::is_valid(value)) throw Error("the listing holds a text that is not UTF-8");
    return value;
  }
  std::uint64_t number() { return parse(text()); }

  void text(std::string& value) { value = text(); }
  void number(std::uint64_t& value) { value = number(); }
  void signed_number(std::int64_t& value) { value = std::bit_cast<std::int64_t>(number()); }
  void flag(bool& value) {
    const std::uint64_t read = number();
    if (read > 1) throw Error("a flag of the listing is neither 0 nor 1");
    value = read == 1;
  }
  void stored(StoredText& value) { value = absent() ? StoredText(kAbsent) : StoredText(std::string(text())); }
  void colour(StoredArray<float>& value) {
    if (absent()) return void(value = kAbsent);
    value = StoredArray<float>();
    const std::uint64_t parts = number();
    for (std::uint64_t part = 0; part < parts; ++part) {
      const std::uint64_t bits = number();
      // Without this check the cast would drop the high bits, and 4294967296 would read as 0.0.
      if (bits > UINT32_MAX) throw Error("a colour of the listing is out of range");
      value.push_back(std::bit_cast<float>(static_cast<std::uint32_t>(bits)));
    }
  }

  bool done() const { return rest_.empty(); }

 private:
  static std::uint64_t parse(std::string_view digits) {
    std::uint64_t value = 0;
    const auto [end, failure] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    // from_chars stops at the first character that is no digit, so the end pointer catches 12x,
    // and the error code catches a value past 64 bits.
    if (digits.empty() || failure != std::errc() || end != digits.data() + digits.size())
      throw Error("the listing holds a number that is not one");
    return value;
  }

  std::string_view rest_;
};

}  // namespace

std::string encode_listing(const std::vector<ListingEntry>& entries) {
  Writer out;
  out.number(entries.size());
  for (const ListingEntry& entry : entries) walk(entry, out);
  return std::move(out.bytes);
}

std::vector<ListingEntry> decode_listing(std::string_view bytes) {
  Reader in(bytes);
  const std::uint64_t count = in.number();
  std::vector<ListingEntry> entries;
  // The count comes from the input, so no memory is reserved for it; one that is too high runs out
  // of input and throws.
  for (std::uint64_t i = 0; i < count; ++i) walk(entries.emplace_back(), in);
  if (!in.done()) throw Error("the listing goes on after its last profile");
  return entries;
}

}  // namespace rilobix::StoredProfiles
