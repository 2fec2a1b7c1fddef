/*
 * Recognises an SVG and reads the size and border from its root element by searching the text,
 * without parsing the XML. `read_svg_header` cuts out the root's start tag, `attribute` finds a
 * quoted value in it, and `numbers` turns that value into floats. An empty result stands for a
 * missing or unusable value, and the callers choose between a fallback and an error.
 */
#include "engine/render/svg.h"

#include <cctype>
#include <charconv>
#include <vector>

#include "engine/base/error.h"

namespace rilobix {
namespace {

constexpr std::string_view kRootStart = "<svg";
constexpr auto kNone = std::string_view::npos;

std::string_view attribute(std::string_view element, std::string_view name) {
  for (auto at = element.find(name); at != kNone; at = element.find(name, at + 1)) {
    const auto quote = element.find_first_not_of("= \t\r\n", at + name.size());
    // White space must come before the name, so a search for `width` passes over `stroke-width`.
    if (!std::isspace(static_cast<unsigned char>(element[at - 1])) || quote == kNone) continue;
    if (element[quote] != '"' && element[quote] != '\'') continue;
    const std::string_view rest = element.substr(quote + 1);
    return rest.substr(0, rest.find(element[quote]));
  }
  return {};
}

// The numbers of a list; none if it holds anything else, such as a unit other than pixels.
std::vector<float> numbers(std::string_view list) {
  std::vector<float> result;
  // The letters of `px` are skipped like separators: "12px" gives 12, while "12em" stops at the
  // `e` and gives nothing.
  for (std::size_t at = 0; (at = list.find_first_not_of(", \t\r\npx", at)) != kNone;) {
    const auto [end, error] =
        std::from_chars(list.data() + at, list.data() + list.size(), result.emplace_back());
    if (error != std::errc()) return {};
    at = end - list.data();
  }
  return result;
}

Vec2 read_size(std::string_view root) {
  const auto width = numbers(attribute(root, "width"));
  const auto height = numbers(attribute(root, "height"));
  // A relative size such as "100%" yields no numbers, so the viewBox decides: "0 0 24 12" gives 24
  // by 12.
  if (width.size() == 1 && height.size() == 1) return {width[0], height[0]};
  const auto view = numbers(attribute(root, "viewBox"));
  return view.size() == 4 ? Vec2(view[2], view[3]) : Vec2(0);
}

Border read_border(std::string_view root) {
  const std::string_view text = attribute(root, "data-border");
  if (text.empty()) return {};
  const auto sides = numbers(text);
  if (sides.size() == 1) return {sides[0], sides[0], sides[0], sides[0]};
  if (sides.size() == 4) return {sides[0], sides[1], sides[2], sides[3]};
  throw Error("data-border takes one number, or four: left, bottom, right, top");
}

}  // namespace

bool is_svg(std::string_view bytes) {
  // The metadata of a PNG or JPEG may hold an SVG too, so the file must begin as XML does.
  const auto first = bytes.find_first_not_of("\xEF\xBB\xBF \t\r\n");
  return first != kNone && bytes[first] == '<' && bytes.find(kRootStart) != kNone;
}

SvgHeader read_svg_header(std::string_view document) {
  const auto start = document.find(kRootStart);
  if (start == kNone || document.find("</svg>", start) == kNone)
    throw Error("the SVG document is incomplete");
  // The closing tag found above guarantees that there is a `>` to stop at.
  const std::string_view root = document.substr(start, document.find('>', start) - start);
  const SvgHeader header{read_size(root), read_border(root)};
  // Written as a negation so that NaN, which `from_chars` accepts, is refused too.
  if (!(header.size.x >= 1 && header.size.y >= 1))
    throw Error("<svg> needs a width and a height, or a viewBox");
  Bitmap::check_size(header.size.x, header.size.y);
  return header;
}

}  // namespace rilobix
