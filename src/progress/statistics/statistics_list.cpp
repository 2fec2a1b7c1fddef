/*
 * Fills the statistics screen from two sources: the app's scene list decides which modules and
 * lessons appear, and the player's saved progress supplies their stars and curves. Populate builds
 * the sections by copying a template and averages their scores into the overall stars. Sections
 * are named by their title, which is how FindElementIndexByName locates them later, so it needs
 * Populate to have run. The index it returns can be handed to ScrollToElement.
 */
#include "progress/statistics/statistics_list.h"

#include <algorithm>
#include <cmath>

#include "core/helpers/children.h"
#include "core/helpers/collapse_handler.h"
#include "core/helpers/find_object.h"
#include "core/helpers/text_cleaning.h"
#include "core/learner/player.h"
#include "core/lesson/scene_name.h"
#include "core/records/find_named.h"
#include "core/records/progress_tree.h"
#include "core/save/photo_loading.h"
#include "engine/base/log.h"
#include "engine/base/text.h"
#include "engine/scene/scenes.h"
#include "engine/scene/type.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/graphics/label.h"
#include "engine/ui/layout/layout.h"
#include "engine/ui/scrolling/scroll_view.h"
#include "progress/scores/score_tree.h"
#include "progress/statistics/module_titles.h"

namespace rilobix {
namespace {

void set_stars(Object& holder, float score) {
  // Above full marks the third star is filled past 1, which shows it full.
  const int full = score > 1 ? 2 : whole_stars(score);
  const Object& stars = *FindObj::FindChildByNameV2(holder, "stars");
  for (int i = 0; i < stars.child_count(); ++i) {
    // Past the whole stars, the rest of the score is stretched to fill the next one: if 0.5 counts
    // as one whole star, the second is filled to (0.5 - 0.33) * 3 = 0.51 and the third stays
    // empty.
    const float partly = std::max(0.f, (score - 0.33f * static_cast<float>(full)) * 3);
    stars.child(i).child(0).get<Image>()->fill_amount = i < full ? 1 : i == full ? partly : 0;
  }
}

void set_title(Object& entry, const std::string& title) {
  // The object's name matters as much as the label: sections are searched for by it.
  entry.set_name(title);
  entry.in_children<Label>(Inactive::include)->set_text(title);
}

// The result points into the player's own modules and is null for a module without saved progress,
// which the callers show with a score of 0.
const Module* saved_module(const Player& player, const std::string& id) {
  for (const auto& each : player.modules) {
    if (text::equal_ignoring_case(each->nomModule, id)) return each.get();
  }
  return nullptr;
}

float lesson_score(const Module& progress, const std::string& number) {
  for (const auto& lesson : progress.lessons) {
    // Saved names carry the letter and the listed numbers do not: "L2" becomes "2" before the
    // comparison.
    if (text::equal_ignoring_case(text::trim(text::replace(lesson->lessonName, "L", "")), number))
      return lesson->ScoreLesson();
  }
  return 0;
}

void fill_row(Object& row, const std::string& number, const Module* progress) {
  set_title(row, "Lesson " + text::replace(text::lower(number), "l", ""));
  set_stars(row.child(0), progress ? lesson_score(*progress, number) : 0);
  CurveSystem& curve = *row.in_children<CurveSystem>(Inactive::include);
  if (progress) curve.pointsList = curve_of(*progress, number);
  // The curve was already drawn when it was created, so it has to be drawn again with the points
  // set here.
  curve.Populate();
}

// Gives the module's score.
float fill_section(Object& section, const ListedModule& listed, const Module* progress) {
  set_title(section, StatsHandler::GetModuleName(listed.id));
  const float score = progress ? progress->ScoreModule() : 0;
  set_stars(section.child(0), score);
  // All copies are made before any is filled, so that none inherits another's curve.
  const auto rows = fill_from_template(*section.get_or_add<CollapseHandler>().collapseArea,
                                       static_cast<int>(listed.lessons.size()));
  for (std::size_t i = 0; i < rows.size(); ++i) fill_row(*rows[i], listed.lessons[i], progress);
  return score;
}

}  // namespace

std::vector<ListedModule> modules_of(const std::vector<std::string>& scene_list) {
  std::vector<ListedModule> modules;
  int scenes_found = 0;
  for (const std::string& scene : scene_list) {
    if (!is_lesson_scene(scene)) continue;
    // Menu scenes are counted too, but the number goes only to the log.
    ++scenes_found;
    if (text::contains(scene, "_MenuScene")) continue;
    // "M3_L2" splits into the id "M3" and the lesson "2". The cut relies on "_L" being present:
    // without it the id would be the whole name and the next substr would start past the end and
    // throw.
    const std::string id = scene.substr(0, scene.find("_L"));
    const std::string lesson = scene.substr(id.size() + 2);
    ListedModule* known = find_named(modules, &ListedModule::id, id);
    // emplace_back may move the modules in memory, so this reference and known are looked up anew
    // for each scene.
    std::vector<std::string>& lessons = (known ? *known : modules.emplace_back(ListedModule{id})).lessons;
    if (std::ranges::find(lessons, lesson) == lessons.end()) lessons.push_back(lesson);
  }
  // Sorts by number, so M10 comes after M9 and not after M1; ids that give the same number keep
  // their order from the scene list.
  std::ranges::stable_sort(modules, {}, [](const ListedModule& each) { return id_number(each.id, "M"); });
  log::info("scenes found count #{}", scenes_found);
  log::info(" modules found #{}", modules.size());
  return modules;
}

std::vector<PointCooardinates> curve_of(const Module& progress, const std::string& lesson_number) {
  constexpr float kSteps = 5;
  std::vector<PointCooardinates> points;
  for (const auto& [filed, lesson] : progress.historiqueLesson) {
    // Comparing digits alone lets "L2" match "2".
    if (Extensions::GetDigitsOnly(lesson->lessonName) != Extensions::GetDigitsOnly(lesson_number)) continue;
    // Parsing drops leading zeros, so day "05" of month "03" becomes "5/3".
    const std::string day =
        fmt::format("{}/{}", *text::parse_int(filed.format("dd")), *text::parse_int(filed.format("MM")));
    // A score of 0.5 gives 2.5 and lands on 2; 0.75 gives 3.75 and lands on 4.
    points.push_back(
        {day, static_cast<int>(std::lrint(lesson->ScoreLesson() * kSteps))});  // halves go to the even number
  }
  return points;
}

void StatsHandler::describe(Type<StatsHandler>& type) {
  type.field("usernameText", &StatsHandler::usernameText)
      .field("userProfileImage", &StatsHandler::userProfileImage)
      .field("sectionsContainer", &StatsHandler::sectionsContainer)
      .field("globalScoreSection", &StatsHandler::globalScoreSection)
      .operation("ScrollToElement", &StatsHandler::ScrollToElement);
}

std::string StatsHandler::GetModuleName(std::string_view id) { return listed_module_title(id); }

void StatsHandler::Populate() {
  const Player& player = *Player::self();
  usernameText->set_text(player.playerName);
  // If no photo can be loaded, the image keeps the sprite it has.
  if (auto photo = load_photo(player.photo_de_Profil.c_str())) userProfileImage->sprite = std::move(photo);

  std::vector<ListedModule> modules = modules_of(scenes().build_list());
  // Modules without a list title are dropped before the sections are made, so sections and modules
  // match by index and the average leaves them out.
  std::erase_if(modules, [](const ListedModule& each) { return GetModuleName(each.id).empty(); });
  const auto sections = fill_from_template(*sectionsContainer, static_cast<int>(modules.size()));
  float sum = 0;
  for (std::size_t i = 0; i < modules.size(); ++i)
    sum += fill_section(*sections[i], modules[i], saved_module(player, modules[i].id));
  // Modules without progress count as 0: scores of 1 and 0 average to 0.5. The check avoids
  // dividing by zero when no module is listed.
  set_stars(*globalScoreSection, modules.empty() ? 0 : sum / static_cast<float>(modules.size()));
}

int StatsHandler::FindElementIndexByName(const std::string& id) const {
  log::info("stats of module by name #{}", id);
  // The title table matches upper case only, so "m3" is raised to "M3" before it is turned into
  // the section's name.
  const Ref<Object> section = FindObj::FindChildByName(sectionsContainer, GetModuleName(text::upper(id)));
  return section ? section->sibling_index() : -1;
}

void StatsHandler::ScrollToElement(int index) {
  const Ref<ScrollView> list = object().get<ScrollView>();
  // The empty list must be ruled out here, since clamp below needs an upper bound that is not
  // under 0.
  if (!list || list->content->child_count() == 0) return;
  // An index out of range goes to the nearest section: the -1 of a failed search opens the first
  // one.
  Object& section = list->content->child(std::clamp(index, 0, list->content->child_count() - 1));
  if (const auto handler = section.get<CollapseHandler>()) handler->OnClickCollapseButton();
  // Opening or closing the section changes heights, so the layout is brought up to date before
  // reveal works out where to scroll.
  update_layout(object());
  list->reveal(section);
  list->stop();
}

}  // namespace rilobix
