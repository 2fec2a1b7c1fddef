#pragma once

#include <string>
#include <vector>

#include "engine/ui/controls/control.h"
#include "engine/ui/graphics/label.h"

namespace rilobix {

// Chooses one text from a list that opens under it, or over it where there is no room.
class Dropdown : public ClickControl {
 public:
  static void describe(Type<Dropdown>& type);

  Ref<Label> caption;
  // Active while the list is open. A click on anything in it that is no row closes it.
  Ref<Object> popup;
  // Inside `popup`, with a layout. Its first child, a Button with a Label, is the template of the rows.
  Ref<Object> rows;
  Event<int> changed;

  const std::vector<std::string>& options() const { return options_; }
  void set_options(std::vector<std::string> options);
  void add_option(std::string option);

  // The index of the chosen option, limited to those there are.
  int value() const;
  void set_value(int index);
  void set_value_silently(int index);
  // Empty without options.
  std::string chosen_text() const;

  void open();
  void close();

  void on_enable() override { set_value_silently(value_); }
  void on_disable() override;

 private:
  void act() override;
  void fill_rows();
  void hang_rows(bool below);

  std::vector<std::string> options_;
  int value_ = 0;
};

}  // namespace rilobix
