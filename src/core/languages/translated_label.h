#pragma once

#include <optional>
#include <string>

#include "core/languages/language_asset.h"
#include "engine/scene/component.h"

namespace rilobix {

class Label;

// Keeps the label on its object in the language that the page is shown in, through the translator's
// dictionary. It remembers the authored text, so that unlike a bare label it can go from one translation to
// the next.
class TranslatedLabel : public Component {
 public:
  // Makes this the page's language, and shows every such label in it. Until then it is the learner's.
  static void show_all_in(const Language& language);
  // Gives any label a new authored text.
  static void write(Label& label, std::string authored);

 private:
  void on_enable() override { refresh(); }
  void refresh();

  std::optional<std::string> authored_;
};

}  // namespace rilobix
