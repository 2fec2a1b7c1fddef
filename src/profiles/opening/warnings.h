#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "engine/scene/component.h"

namespace rilobix {

class Texture;

inline constexpr Color kWarningRed{1, 0, 0, 1};

// Why a page refused. The names are also the authored texts of its warning label.
enum class warning_reason {
  Please_add_a_username,
  user_already_added_to_the_game,
  profile_cannot_be_opened,
  name_has_a_slash_or_dots,
};

std::string_view name_of(warning_reason reason);

struct warring_textImagePair {
  warning_reason reason = {};
  std::shared_ptr<Texture> imageSprite;

  static void describe(Type<warring_textImagePair>& type);
};

// Chooses the icon that goes with a warning.
class warningScript : public Component {
 public:
  // No reason at all is a success.
  std::shared_ptr<Texture> getWarningSprite(std::string_view reason) const;

  std::shared_ptr<Texture> defaultSprite;
  std::shared_ptr<Texture> successSprite;
  std::vector<warring_textImagePair> warnings;

  static void describe(Type<warningScript>& type);
};

}  // namespace rilobix
