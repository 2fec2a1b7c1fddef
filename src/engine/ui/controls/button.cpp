/*
 * Describes the button's event and a click operation, which does nothing while the button is
 * unusable.
 */
#include "engine/ui/controls/button.h"

#include "engine/scene/type.h"

namespace rilobix {

void Button::describe(Type<Button>& type) {
  type.base<Control>().field("clicked", &Button::clicked).operation("click", &Button::click);
}

}  // namespace rilobix
