/*
 * Fills the dropdown that describe registers once, when the component starts, then sends its
 * current choice to the debug log each frame.
 */
#include "core/save/test_profile_list.h"

#include "engine/base/log.h"
#include "engine/scene/type.h"
#include "engine/ui/controls/dropdown.h"

namespace rilobix {

void ListeSave::describe(Type<ListeSave>& type) { type.field("dropdown", &ListeSave::dropdown); }

void ListeSave::on_start() {
  dropdown->add_option("player");
  dropdown->add_option("test");
}

void ListeSave::on_frame() { log::debug("{}", dropdown->chosen_text()); }

}  // namespace rilobix
