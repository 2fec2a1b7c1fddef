#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "activities/activity.h"
#include "core/lesson/scorable.h"

namespace rilobix {

// Whether some option pairs the clip of that name with the category. Case does not matter.
bool belongs_to_category(const std::vector<Option>& options, std::string_view clip,
                         std::string_view category);

// A sorting game. Each option's clip falls as an item, whose slider the learner moves over the zone of the
// option's note. No answer is recorded in the learner's progress.
class Tetris : public Activity, public Scorable {
 public:
  static void describe(Type<Tetris>& type);

  void ResetActivity() override;
  void OnClickNextButton() override;
  void OnClickPreviousButton() override;
  void Init() override;
  void Populate() override;

  // Lets that option's item fall.
  void PutOption(int index);
  // Judges an item for the zone at that index.
  void OnAnswer(Object& item, int zone);
  void OnDropzoneClicked(int zone);

  // The first child of each is its template.
  Ref<Object> dropzonesContainer;
  Ref<Object> fallingItemsContainer;
  std::vector<std::string> dropZonesList;
  std::vector<std::shared_ptr<AudioClip>> fallingItems;
  bool replayIfWrong = true;
  float speed = 50;  // the gravity, in pixels a second squared

 private:
  void dress_zone(Object& zone, const ActivityOption& category);
  void wire_zones();
  void launch(Object& item, const std::shared_ptr<AudioClip>& clip);
  void follow_wrong_answer();
  Ref<Object> item_of(int index) const;
  Routine put_after(int index, double seconds);
  Routine say(std::shared_ptr<AudioClip> clip);

  Running next_fall_;
};

// On the trigger of the landing area: has the items that land judged by where their slider stands.
class TetrisTrigger : public Component {
 public:
  void on_create() override;
};

}  // namespace rilobix
