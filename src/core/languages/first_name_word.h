#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/scene/component.h"

namespace rilobix {

class Label;

// The word for "first name" in the language of that code.
std::optional<std::string_view> first_name_word(std::string_view language_code);

// Shows that word in a label.
class ChangeWithLanguage : public Component {
 public:
  // Throws for a code that has no word.
  void Change(std::string language_code);

  Ref<Label> prenom;

  static void describe(Type<ChangeWithLanguage>& type);
};

}  // namespace rilobix
