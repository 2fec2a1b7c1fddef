/*
 * Turns French text with bracketed silent letters and liaisons into plain text, or into rich text
 * that shows both. show_marks goes through the text once and keeps in in_liaison whether an
 * underline is open, so that tags are closed and opened again where they would cross.
 */
#include "lesson_scene/dictionary/marks.h"

#include <fmt/core.h>

#include <algorithm>
#include <cmath>

#include "core/helpers/text_cleaning.h"

namespace rilobix::Pictionary {
namespace {

std::string color_tag(Color color) {
  // Clamping keeps every channel within two hex digits: 0.5 gives 127.5, rounded to 128 and
  // written as 80, while 1.5 gives FF.
  const auto byte = [](float channel) { return std::lround(std::clamp(channel, 0.0f, 1.0f) * 255); };
  return fmt::format("<color=#{:02X}{:02X}{:02X}{:02X}>", byte(color.r), byte(color.g), byte(color.b),
                     byte(color.a));
}

}  // namespace

std::string RemoveFontStyleChars(std::string_view text) {
  std::string plain(text);
  std::erase_if(plain, [](char c) { return c == '[' || c == ']' || c == '(' || c == ')'; });
  return plain;
}

std::string letters_of(std::string_view text, std::vector<std::string> exceptions) {
  exceptions.push_back("ëïüäöæ");
  return Extensions::RemoveSpecialCharacters(text, exceptions);
}

std::string hide_marks(std::string_view text) {
  return letters_of(Extensions::GetCleanText(text), {"/-", "?", "!"});
}

std::string show_marks(std::string_view text, const MarkStyle& style) {
  const std::string open_silent =
      fmt::format("{}<size={}>", color_tag(style.silent_color), style.silent_size);
  const std::string close_silent = "</size></color>";
  const std::string open_liaison = color_tag(style.liaison_color) + "<u>";
  const std::string close_liaison = "</u></color>";

  std::string marked(text);
  // A closing parenthesis before the first opening one belongs to no pair: "a)b(c)" becomes
  // "ab(c)".
  if (marked.find('(') != marked.npos && marked.find(')') < marked.find('('))
    marked.erase(marked.find(')'), 1);
  // Without a pair both parentheses are copied as ordinary characters.
  const bool has_liaison = marked.find(')', marked.find('(')) != marked.npos;

  std::string rich;
  bool in_liaison = false;
  for (std::size_t i = 0; i < marked.size(); ++i) {
    const char c = marked[i];
    if (c == '(' && has_liaison) {
      in_liaison = marked.find(')', i) != marked.npos;
      rich += open_liaison;
    } else if (c == ')' && has_liaison) {
      in_liaison = false;
      rich += close_liaison;
    } else if (c == '[') {
      // Inside a liaison the underline ends before the silent letter and starts again after it.
      // "(s[h]o)" gives an underlined s, a small h and an underlined o.
      rich += in_liaison ? close_liaison + open_silent : open_silent;
    } else if (c == ']') {
      rich += in_liaison ? close_silent + open_liaison : close_silent;
    } else if (c == ' ' && in_liaison) {
      rich += close_liaison + ' ' + open_liaison;
    } else {
      rich += c;
    }
  }
  return rich;
}

}  // namespace rilobix::Pictionary
