/*
 * Turns text with tags into a list of characters, each carrying the look in force where it stands.
 * One pass over the decoded text feeds what might be a tag to a set of stacks and counters; what
 * they accept disappears, and what they refuse stays as text. The look is worked out anew for each
 * character kept.
 */
#include "engine/text/rich_text.h"

#include <algorithm>

#include "engine/base/text.h"

namespace rilobix {
namespace {

// Counts the closing bracket, so at most 31 characters fit between the two. It also limits how far
// a stray '<' is searched.
constexpr std::size_t kLongestTag = 32;
constexpr float kSmallestSize = 1;
constexpr float kLargestSize = 2000;

std::string_view unquoted(std::string_view value) {
  // The length check keeps a lone quotation mark from serving as both ends.
  const bool quoted = value.size() >= 2 && (value[0] == '"' || value[0] == '\'') && value.back() == value[0];
  return quoted ? value.substr(1, value.size() - 2) : value;
}

std::optional<float> parse_size(std::string_view value, float base) {
  const bool percent = value.ends_with('%');
  // Noted before the plus is cut off; a minus stays as the sign of the number. With a base of 20,
  // "30" gives 30, "+4" 24, "-4" 16, "150%" 30 and "+50%" also 30.
  const bool relative = value.starts_with('+') || value.starts_with('-');
  if (percent) value.remove_suffix(1);
  if (value.starts_with('+')) value.remove_prefix(1);
  const auto number = text::parse_float(value);
  if (!number) return std::nullopt;
  return (relative ? base : 0) + (percent ? base * *number / 100 : *number);
}

// The tags that are open at some point of a text. Each kind nests by itself, so they may overlap.
class OpenTags {
 public:
  explicit OpenTags(const TextStyle& style) : style_(style) {}

  // Takes what stands between the brackets, in lower case; false if it is no tag.
  bool apply(std::string_view tag) {
    if (tag.starts_with('/')) return close(tag.substr(1));
    if (tag.starts_with("color=")) return open(colors_, Color::parse(unquoted(tag.substr(6))));
    // The base is the size of the style and not of the enclosing tag, so nested "+4" tags do not
    // add up.
    if (tag.starts_with("size=")) return open(sizes_, parse_size(unquoted(tag.substr(5)), style_.size));
    int* depth = depth_of(tag);
    if (depth) ++*depth;
    return depth != nullptr;
  }

  Look look() const {
    // Clamped here, so the stack may hold sizes that are negative or huge.
    return {.size = std::clamp(sizes_.empty() ? style_.size : sizes_.back(), kSmallestSize, kLargestSize),
            .bold = style_.bold || bold_ > 0,
            .italic = style_.italic || italic_ > 0,
            .underline = style_.underline || underline_ > 0,
            .color = colors_.empty() ? std::nullopt : std::optional(colors_.back())};
  }

 private:
  template <class T>
  static bool open(std::vector<T>& values, std::optional<T> value) {
    if (value) values.push_back(*value);
    return value.has_value();
  }

  // A closing tag with nothing open is still a tag and vanishes. The counters stop at zero, or a
  // stray "</b>" would cancel the next "<b>".
  bool close(std::string_view name) {
    if (name == "color") {
      if (!colors_.empty()) colors_.pop_back();
    } else if (name == "size") {
      if (!sizes_.empty()) sizes_.pop_back();
    } else if (int* depth = depth_of(name)) {
      *depth = std::max(0, *depth - 1);
    } else {
      return false;
    }
    return true;
  }

  int* depth_of(std::string_view name) {
    if (name == "b") return &bold_;
    if (name == "i") return &italic_;
    return name == "u" ? &underline_ : nullptr;
  }

  TextStyle style_;
  int bold_ = 0, italic_ = 0, underline_ = 0;
  std::vector<Color> colors_;
  std::vector<float> sizes_;
};

}  // namespace

std::vector<StyledCharacter> parse_rich_text(std::string_view source, const TextStyle& style) {
  const std::u32string characters = text::decode(source);
  std::vector<StyledCharacter> result;
  result.reserve(characters.size());
  OpenTags tags(style);
  for (std::size_t i = 0; i < characters.size(); ++i) {
    if (style.rich && characters[i] == '<') {
      const auto rest = std::u32string_view(characters).substr(i + 1, kLongestTag);
      const auto length = rest.find('>');
      if (length != rest.npos && tags.apply(text::lower(text::encode(rest.substr(0, length))))) {
        // Lands on the closing bracket, and the loop steps past it. In "<b>hi" the h gets source
        // index 3: indices count decoded characters, tags included.
        i += length + 1;
        continue;
      }
    }
    result.push_back({characters[i], static_cast<int>(i), tags.look()});
  }
  return result;
}

std::string strip_tags(std::string_view source) {
  std::u32string plain;
  // Drops tags only if a default TextStyle has `rich` set.
  for (const StyledCharacter& styled : parse_rich_text(source, {})) plain += styled.character;
  return text::encode(plain);
}

}  // namespace rilobix
