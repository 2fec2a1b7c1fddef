/*
 * Packs a record and its search index into bytes and unpacks them, so that neither has to be made
 * anew from the source file. The bytes are the magic, the head's check and size, the head, and
 * then the body with the record and the index. language_in needs only the head, while decode
 * checks and reads the body as well. Writing and reading must go through the fields in the same
 * order, so encode and decode, like write_variant and read_variant, have to be changed together.
 */
#include "lesson_scene/dictionary/ready_form.h"

#include <fmt/format.h>
#include <zlib.h>

#include <cstdint>
#include <cstring>
#include <type_traits>

namespace rilobix::Pictionary::ready_form {
namespace {

// Changes with the form, so that a form that another version of the app made is made again.
constexpr std::string_view kMagic = "rilobix ready record 1\n";
// The magic, the check of the head, and the head's size.
constexpr std::size_t kPreambleSize = kMagic.size() + 2 * sizeof(std::uint32_t);

// Appends numbers just as the machine holds them, without padding, so the form suits machines with
// the same byte order. Texts and lists put a 32-bit count first: "ab" takes 4 + 2 = 6 bytes.
class Writer {
 public:
  template <class Number>
  void number(Number value) {
    // The raw bytes of a pointer or a class would mean nothing when read back.
    static_assert(std::is_arithmetic_v<Number>);
    bytes_.append(reinterpret_cast<const char*>(&value), sizeof value);
  }
  void text(std::string_view value) {
    number(static_cast<std::uint32_t>(value.size()));
    bytes_.append(value);
  }
  void texts(const std::vector<std::string>& values) {
    number(static_cast<std::uint32_t>(values.size()));
    for (const std::string& value : values) text(value);
  }
  std::string& bytes() { return bytes_; }

 private:
  std::string bytes_;
};

// Any read past the end, or a count that the bytes left cannot hold, makes the form unusable.
class Reader {
 public:
  // Thrown from any depth of reading and caught in language_in and decode, whose callers see an
  // empty result instead.
  struct Unusable {};

  explicit Reader(std::string_view bytes) : bytes_(bytes) {}

  template <class Number>
  Number number() {
    Number value;
    // Numbers follow texts of any length and so may lie at any address; copying avoids a
    // misaligned read.
    std::memcpy(&value, take(sizeof value).data(), sizeof value);
    return value;
  }
  std::string text() { return std::string(take(number<std::uint32_t>())); }
  std::vector<std::string> texts() {
    std::vector<std::string> values(count(sizeof(std::uint32_t)));
    for (std::string& value : values) value = text();
    return values;
  }
  // Of things that take at least `least` bytes each.
  std::size_t count(std::size_t least) {
    const auto count = number<std::uint32_t>();
    // Tested before the caller sets memory aside, so that a damaged count cannot ask for
    // gigabytes. With 40 bytes left and least at 4, a count of 10 passes and 11 does not. least
    // must not be zero.
    if (count > (bytes_.size() - at_) / least) throw Unusable{};
    return count;
  }
  bool at_end() const { return at_ == bytes_.size(); }

 private:
  std::string_view take(std::size_t size) {
    // at_ never exceeds the size, so the subtraction cannot wrap, whereas at_ + size could.
    if (size > bytes_.size() - at_) throw Unusable{};
    const std::string_view taken = bytes_.substr(at_, size);
    at_ += size;
    return taken;
  }

  // A view, so the bytes must outlive the reader.
  std::string_view bytes_;
  std::size_t at_ = 0;
};

// Damage shows in it: a CRC-32, which reads far faster than the record's words parse, and which the
// libraries that decode pictures have loaded already.
std::uint32_t check_of(std::string_view bytes) {
  // The inner call, with no data, yields zlib's starting value.
  return static_cast<std::uint32_t>(
      crc32_z(crc32_z(0, nullptr, 0), reinterpret_cast<const Bytef*>(bytes.data()), bytes.size()));
}

void write_variant(Writer& out, const wordVariant& variant) {
  // read_variant lists the same nine texts in the same order. Swapping two in one of them would
  // mix up the fields without any check noticing.
  for (const std::string* text :
       {&variant.textFr, &variant.id, &variant.textEn, &variant.articleFr, &variant.articleEN,
        &variant.imagePath, &variant.image, &variant.audioClip, &variant.type})
    out.text(*text);
  out.number(static_cast<std::uint8_t>(variant.gender));
  out.texts(variant.alternativeTexts);
  out.texts(variant.examples);
}

wordVariant read_variant(Reader& in) {
  wordVariant variant;
  for (std::string* text :
       {&variant.textFr, &variant.id, &variant.textEn, &variant.articleFr, &variant.articleEN,
        &variant.imagePath, &variant.image, &variant.audioClip, &variant.type})
    *text = in.text();
  const auto gender = in.number<std::uint8_t>();
  // Plural must remain the last gender: a later one would be written but refused here.
  if (gender > static_cast<std::uint8_t>(Gender::Plural)) throw Reader::Unusable{};
  variant.gender = static_cast<Gender>(gender);
  variant.alternativeTexts = in.texts();
  variant.examples = in.texts();
  return variant;
}

// The head: the stamp and the name of the file that the form was made from, the language, and the check of
// the body. None when the form is damaged or was not made from `source` as `stamp` is.
struct Head {
  std::string language;
  std::uint32_t body_check = 0;
  // Points into the bytes given to head_of and must not outlive them; the language is a copy.
  std::string_view body;
};

std::optional<Head> head_of(std::string_view bytes, const std::filesystem::path& source,
                            const files::Stamp& stamp) {
  if (bytes.size() < kPreambleSize || !bytes.starts_with(kMagic)) return std::nullopt;
  Reader preamble(bytes.substr(kMagic.size(), 2 * sizeof(std::uint32_t)));
  const auto head_check = preamble.number<std::uint32_t>();
  const auto head_size = preamble.number<std::uint32_t>();
  // The head's check does not cover its size, so the size is held against the bytes there are
  // before it is used.
  if (head_size > bytes.size() - kPreambleSize) return std::nullopt;
  const std::string_view head = bytes.substr(kPreambleSize, head_size);
  if (check_of(head) != head_check) return std::nullopt;
  Reader in(head);
  // Values in braces are evaluated from left to right, so the three numbers are read in the order
  // in which encode wrote them. The same holds for Head below.
  const files::Stamp made_from{in.number<std::uint64_t>(), in.number<std::int64_t>(),
                               in.number<std::uint64_t>()};
  // Reading the name also moves the reader on to the language, which follows it.
  if (made_from != stamp || in.text() != source.string()) return std::nullopt;
  Head read{.language = in.text(),
            .body_check = in.number<std::uint32_t>(),
            .body = bytes.substr(kPreambleSize + head_size)};
  // Bytes left over mean that the head does not have this layout, though its check was right.
  if (!in.at_end()) return std::nullopt;
  return read;
}

}  // namespace

std::string encode(const Ready& ready, const std::filesystem::path& source, const files::Stamp& stamp) {
  const LangDic& record = ready.record;
  // The form is built from the inside out: the head holds the check of the body, and the preamble
  // the check and size of the head, so each part must be complete before the next is begun.
  Writer out;
  out.text(record.csvFile);
  out.number(static_cast<std::uint32_t>(record.themes.size()));
  for (const Theme& theme : record.themes) {
    for (const std::string* text : {&theme.themeEn, &theme.themeFr, &theme.imagePath, &theme.logo})
      out.text(*text);
    out.number(static_cast<std::uint32_t>(theme.words.size()));
    for (const Word& word : theme.words) {
      out.text(word.id);
      out.number(static_cast<std::uint32_t>(word.variants.size()));
      for (const wordVariant& variant : word.variants) write_variant(out, variant);
    }
  }
  out.number(static_cast<std::uint32_t>(ready.index.keys.size()));
  for (const WordIndex::Keys& keys : ready.index.keys) {
    out.text(keys.french);
    out.text(keys.translation);
    out.texts(keys.forms);
  }
  out.number(static_cast<std::uint32_t>(ready.index.by_id.size()));
  for (const std::uint32_t position : ready.index.by_id) out.number(position);

  Writer head;
  head.number(stamp.size);
  head.number(stamp.changed_ns);
  head.number(stamp.inode);
  head.text(source.string());
  head.text(ready.language);
  head.number(check_of(out.bytes()));
  Writer preamble;
  preamble.number(check_of(head.bytes()));
  preamble.number(static_cast<std::uint32_t>(head.bytes().size()));
  return std::string(kMagic) + preamble.bytes() + head.bytes() + out.bytes();
}

std::optional<std::string> language_in(std::string_view bytes, const std::filesystem::path& source,
                                       const files::Stamp& stamp) {
  try {
    const auto head = head_of(bytes, source, stamp);
    // The body is neither read nor checked, so the front of a form, up to the end of its head, is
    // enough here.
    return head ? std::optional(head->language) : std::nullopt;
  } catch (const Reader::Unusable&) {
    return std::nullopt;
  }
}

std::optional<Ready> decode(std::string_view bytes, const std::filesystem::path& source,
                            const files::Stamp& stamp) {
  try {
    const auto head = head_of(bytes, source, stamp);
    // The whole body is checked before any of it is read. The counts are still tested below.
    if (!head || check_of(head->body) != head->body_check) return std::nullopt;
    Reader in(head->body);
    Ready ready;
    ready.language = head->language;
    ready.record.csvFile = in.text();
    // A theme takes at least its five counts and lengths, a word two and a variant eleven and its gender.
    ready.record.themes.resize(in.count(5 * sizeof(std::uint32_t)));
    for (Theme& theme : ready.record.themes) {
      for (std::string* text : {&theme.themeEn, &theme.themeFr, &theme.imagePath, &theme.logo})
        *text = in.text();
      theme.words.resize(in.count(2 * sizeof(std::uint32_t)));
      for (Word& word : theme.words) {
        word.id = in.text();
        // Nine texts and two lists have eleven lengths, 44 bytes in all. The gender's byte is left
        // out, which only makes the bound a little looser.
        const std::size_t variants = in.count(11 * sizeof(std::uint32_t));
        word.variants.reserve(variants);
        for (std::size_t v = 0; v < variants; ++v) word.variants.push_back(read_variant(in));
      }
    }
    ready.index.keys.resize(in.count(3 * sizeof(std::uint32_t)));
    for (WordIndex::Keys& keys : ready.index.keys) {
      keys.french = in.text();
      keys.translation = in.text();
      keys.forms = in.texts();
    }
    ready.index.by_id.resize(in.count(sizeof(std::uint32_t)));
    for (std::uint32_t& position : ready.index.by_id) position = in.number<std::uint32_t>();
    // A body that was read to plan ends exactly with the last position.
    if (!in.at_end()) return std::nullopt;
    return ready;
  } catch (const Reader::Unusable&) {
    return std::nullopt;
  }
}

// The check is taken of the whole path, so a/fr.yaml and b/fr.yaml both begin with "fr-" but
// differ in the eight digits after it, unless their checks happen to agree. Even then head_of
// tells them apart by the path in the head.
std::filesystem::path path_in(const std::filesystem::path& cache, const std::filesystem::path& source) {
  return cache / "dictionary" /
         fmt::format("{}-{:08x}.ready", source.stem().string(), check_of(source.string()));
}

}  // namespace rilobix::Pictionary::ready_form
