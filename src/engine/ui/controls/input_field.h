#pragma once

#include <string>

#include "engine/ui/controls/control.h"
#include "engine/ui/graphics/label.h"

namespace rilobix {

// One line of text that the learner types. Editing starts when it is selected, and ends with Enter or when
// something else is.
class InputField : public Control, public ClickListener {
 public:
  static void describe(Type<InputField>& type);

  Ref<Label> label;  // fills a masked parent, in which it slides to keep the caret in sight
  Ref<Object> placeholder;
  Ref<Object> caret;  // a child of the label
  bool password = false;
  bool digits_only = false;
  int limit = 0;  // characters that can be typed; 0 for no limit
  Event<std::string> changed;
  Event<std::string> edit_ended;

  const std::string& text() const { return text_; }
  void set_text(std::string text);
  void set_text_silently(std::string text);

  // Selects the field, with the caret at the end.
  void start_editing();

  void on_enable() override { show(); }
  void on_frame() override;
  void on_disable() override;
  void on_click(PointerEvent& event) override;
  void on_select() override { start_editing(); }
  void on_deselect() override { end_editing(); }
  void on_key(const InputEvent& event) override;

 private:
  void end_editing();
  void move_caret(int position);
  void show();
  void show_caret();

  std::string text_;
  int caret_position_ = 0;
  double caret_moved_at_ = 0;
  float slid_by_ = 0;
  bool editing_ = false;
};

}  // namespace rilobix
