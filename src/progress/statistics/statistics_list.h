#pragma once

#include <string>
#include <vector>

#include "core/records/progress_tree.h"
#include "progress/statistics/score_curve.h"

namespace rilobix {

class Image;
class Label;

struct ListedModule {
  std::string id;
  std::vector<std::string> lessons;  // "2" for L2

  bool operator==(const ListedModule&) const = default;
};

// The modules that have lesson scenes, by number.
std::vector<ListedModule> modules_of(const std::vector<std::string>& scene_list);
// One point per time the lesson was completed, from 0 to 5 high.
std::vector<PointCooardinates> curve_of(const Module& progress, const std::string& lesson_number);

// The screen with the learner's stars: overall, per module, and per lesson with its curve. It shares its
// object with the list's scroll view.
class StatsHandler : public Component {
 public:
  void Populate();
  static std::string GetModuleName(std::string_view id);

  // The place of a module's section, or -1.
  int FindElementIndexByName(const std::string& id) const;
  // Also opens or closes the section.
  void ScrollToElement(int index);

  Ref<Label> usernameText;
  Ref<Image> userProfileImage;
  // Its first child is the first section, and the template of the others.
  Ref<Object> sectionsContainer;
  Ref<Object> globalScoreSection;

  static void describe(Type<StatsHandler>& type);

 private:
  void on_start() override { Populate(); }
};

}  // namespace rilobix
