#include "progress/recorders/recording.h"

#include "core/helpers/find_object.h"
#include "core/learner/player.h"
#include "engine/base/clock.h"
#include "engine/base/error.h"
#include "engine/base/files.h"
#include "engine/base/settings.h"
#include "engine/base/text.h"
#include "engine/scene/scenes.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/graphics/label.h"

namespace rilobix {
namespace {

std::string now_without_leading_zeros(std::string_view pattern) {
  std::vector<std::string> fields = text::split(app_clock().now().format(pattern), "_");
  for (std::string& field : fields) field = std::to_string(std::stoi(field));
  return text::join(fields, "_");
}

// The whole tree, since the learner must stay a child of the persistent layer.
void keep_tree_of(Ref<Object> object) {
  while (object->parent()) object = object->parent();
  scenes().keep_across_loads(*object);
}

}  // namespace

Player& learner_in(Ref<Player>& user) {
  if (!user) user = Player::self();
  return *user;
}

void keep_with_learner(Component& recorder, Ref<Player>& user) {
  if (!user) user = Player::self();
  if (user) keep_tree_of(user->object());
  keep_tree_of(recorder.object());
}

std::filesystem::path in_gallery(std::string_view name) {
  if (!files::is_plain_name(name)) throw Error("a recording cannot be named \"{}\"", name);
  return folders().gallery() / name;
}

std::filesystem::path session_capture(const Player& learner, std::string_view suffix) {
  return in_gallery(fmt::format("{}_{}_{}_{}{}", learner.playerName, learner.fileName, scenes().active().name,
                                now_without_leading_zeros("HH_mm_ss"), suffix));
}

std::string date_and_time_stamp() { return now_without_leading_zeros("yyyy_MM_dd_HH_mm_ss"); }

void show_recording_state(const Button& button, std::string_view label, bool recording) {
  Label& caption = *button.object().in_children<Label>();
  caption.set_text(label);
  caption.color = kWhite;
  FindObj::FindChildByName(button.object(), "Image")->get<Image>()->color = recording ? kRed : kBlack;
}

}  // namespace rilobix
