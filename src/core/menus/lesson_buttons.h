#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/scene/component.h"

namespace rilobix {

class Image;
class Player;
class Texture;

// What the lesson buttons of both generations know of their lesson.
class LessonButton : public Component {
 public:
  using Stars = std::vector<Ref<Image>>;

  Ref<Player> user;
  Stars starsLx;
  std::shared_ptr<Texture> starYes;
  // By default the module of the active scene, and the name of the button.
  std::string nomModule;
  std::string nomLesson;

  static void describe(Type<LessonButton>& type);

 protected:
  static constexpr double kScoreDelay = 0.1;

  void on_create() override;
  // -1 without a record.
  float lesson_score();
};

// A button of a module's menu. It draws its lesson's stars and makes the next button usable; that one's
// "Score" image shows for as long as this lesson has no record.
class UnlockLesson : public LessonButton {
 public:
  void starScore(float score, const Stars& stars, const Stars& next);

  // Setting them in the scene leaves the next button alone.
  Stars starsLy;

  static void describe(Type<UnlockLesson>& type);

 private:
  void on_start() override;
  Routine show_score();
  Stars next_lesson_stars() const;
  void fill_star(Image& star, float amount) const;
};

// An older lesson button, which recounts the lesson's score and shows nothing.
class UnlockMenu : public LessonButton {
 public:
  static void describe(Type<UnlockMenu>& type);

 private:
  void on_start() override;
};

// Logs the name of the button that was pressed.
class LessonMenuScript : public Component {
 public:
  void ChoiceLesson();

  static void describe(Type<LessonMenuScript>& type);
};

}  // namespace rilobix
