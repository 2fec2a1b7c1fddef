#pragma once

#include <string>
#include <string_view>

#include "engine/text/text_block.h"
#include "engine/ui/alignment.h"
#include "engine/ui/graphics/graphic.h"
#include "engine/ui/layout/layout.h"

namespace rilobix {

// Text in a rectangle. Unlike other graphics it starts out black, and lets the pointer through.
class Label : public Graphic, public LayoutSource {
 public:
  static void describe(Type<Label>& type);
  Label();

  const std::string& text() const { return block_.text(); }
  void set_text(std::string_view text);

  const TextStyle& style() const { return block_.style(); }
  void set_style(const TextStyle& style);
  // One member of the style: `label.restyle(&TextStyle::rich, true)`.
  template <class V>
  void restyle(V TextStyle::*member, std::type_identity_t<V> value) {
    TextStyle changed = style();
    changed.*member = value;
    set_style(changed);
  }
  Alignment alignment() const;
  void set_alignment(Alignment alignment);

  // The text as it lies in the rectangle now, in the object's own space: character quads, carets, lines.
  const TextBlock& laid_out();

  void paint(DrawList& list, Color shown) override { laid_out().draw(list, shown); }
  Demand demand(int axis) override;

 private:
  TextBlock block_;
};

}  // namespace rilobix
