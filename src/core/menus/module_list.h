#pragma once

#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "engine/scene/component.h"

namespace rilobix {

class Button;
class Label;
class Texture;
struct Profile;

// How full the star at `index` is, from 0 to 1, when the score is spread over `parts`.
float module_star_fill(float score, int index, int parts);

// "(2/3)": the lessons that have a record, out of those in the scene list. A module of one scene may name its
// own total after a bracket in its button's name.
std::string lessons_played_text(std::string_view button_name, const Profile* learner,
                                std::span<const std::string> scene_names);

// The module list. Its children are buttons named by module id, a blank and title; it draws their stars and
// opens a pop-up under the one that is tapped.
class ModulesScoreHandler : public Component {
 public:
  void OnClickModule(Ref<Object> button);
  void ScrollToElement(int index);
  void ResumeScrollPostion() {}

  std::shared_ptr<Texture> selectedModule;
  std::shared_ptr<Texture> unselectedModule;
  Ref<Object> modulePopup;
  Ref<Button> modulePopupButton;
  Ref<Label> moduleLessonsInfoText;

  static void describe(Type<ModulesScoreHandler>& type);

 private:
  void on_enable() override;
  void draw_stars(Object& button) const;
  void point_popup_at(Object& button) const;
};

}  // namespace rilobix
