#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/scene/component.h"

namespace rilobix {

class Animator;
class AudioClip;
class LineRenderer;
class Prefab;
class SpriteRenderer;
class Texture;

// The tracing game, on the object "Letters": follows the finger over the current letter, keeps the strokes
// that are right, and shows the win dialog when all are done.
class WritingHandler : public Component {
 public:
  // Kept across scene loads, which is how the alphabet menu chooses the letter.
  static int& currentLetterIndex();

  void LoadLetter();
  void LoadNextLetter();
  void LoadPreviousLetter();
  void HideLetters();
  // Erases the drawing.
  void RefreshProcess();
  // The dialog takes the place of the letter, its drawing and the menu.
  void show_win_dialog(bool shown);

  std::vector<Ref<Object>> letters;
  std::vector<std::shared_ptr<Texture>> lSprites;  // for the win dialog, one for each letter
  Ref<Animator> winDialog;
  Ref<SpriteRenderer> winDialogLetterSprite;
  Ref<Object> menu;
  Ref<Object> hand;  // optional
  bool showCursor = true;
  std::shared_ptr<Prefab> line_template, dot_template;
  std::vector<Color> line_colors;
  std::shared_ptr<AudioClip> cheeringSound, positiveSound, wrongSound;
  std::string AlphabetMenu = "AlphabetMenu";

  bool letterDone = false;

  static void describe(Type<WritingHandler>& type);

 private:
  void on_start() override;
  void on_frame() override;
  void on_destroy() override;

  Ref<Object> letter() const;
  void go_to_letter(int index);
  void follow_pointer(Vec2 from, Vec2 to);
  void TouchLetterHandle(Object& ob, bool isTouchBegain, Vec2 touchPos);
  void begin_at(Object& point, Vec3 position);
  bool pass_over(int point_index);
  void draw_to(Vec3 position);
  void InstaitaeCirclePoint(Vec3 position);
  void EndTouchLetterHandle();
  void SmoothCurrentLine();
  void CheckLetterDone();
  void RefreshLines();

  Ref<LineRenderer> currentLineRender;
  std::vector<int> currentTracingPoints;
  Vec3 previousPosition;
  Vec2 pointer_;
  Color color_;
  bool setRandomColor = true;
  bool clickStarted = false;
  bool clickBeganOrMovedOutOfLetterArea = false;
  bool back_key_left_app_ = false;
};

}  // namespace rilobix
