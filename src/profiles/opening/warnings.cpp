/*
 * Maps warning reasons to their names, and a label's text back to the icon authored for it.
 */
#include "profiles/opening/warnings.h"

#include "engine/base/text.h"
#include "engine/render/texture.h"
#include "engine/scene/type.h"

namespace rilobix {

std::string_view name_of(warning_reason reason) {
  // Must keep the order of warning_reason, since the enum value is the index:
  // user_already_added_to_the_game is 1 and picks the second name. A value past the end gives an
  // empty name.
  constexpr std::string_view kNames[] = {"Please_add_a_username", "user_already_added_to_the_game",
                                         "profile_cannot_be_opened", "name_has_a_slash_or_dots"};
  const auto index = static_cast<std::size_t>(reason);
  return index < std::size(kNames) ? kNames[index] : "";
}

void warring_textImagePair::describe(Type<warring_textImagePair>& type) {
  type.field("reason", &warring_textImagePair::reason)
      .field("imageSprite", &warring_textImagePair::imageSprite);
}

void warningScript::describe(Type<warningScript>& type) {
  type.field("defaultSprite", &warningScript::defaultSprite)
      .field("successSprite", &warningScript::successSprite)
      .field("warnings", &warningScript::warnings);
}

std::shared_ptr<Texture> warningScript::getWarningSprite(std::string_view reason) const {
  if (reason.empty()) return successSprite;
  // The first matching pair wins. Spaces around the text are ignored, but a text of spaces alone
  // is not the empty reason above and does not count as success.
  for (const warring_textImagePair& pair : warnings) {
    if (name_of(pair.reason) == text::trim(reason)) return pair.imageSprite;
  }
  return defaultSprite;
}

}  // namespace rilobix
