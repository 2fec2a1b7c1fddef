#pragma once

#include <string>
#include <string_view>

namespace rilobix {

// One line of text with a caret. Positions count characters.
class TextEdit {
 public:
  struct Rules {
    int limit = 0;  // characters; 0 for no limit
    bool digits_only = false;
  };

  TextEdit(std::string_view text, int caret);

  std::string text() const;
  int length() const { return static_cast<int>(characters_.size()); }
  int caret() const { return caret_; }
  void move_caret(int position);

  // Control characters, and what the rules refuse, are dropped.
  void insert(std::string_view typed, Rules rules);
  void erase_before();
  void erase_after();

 private:
  std::u32string characters_;
  int caret_ = 0;
};

}  // namespace rilobix
