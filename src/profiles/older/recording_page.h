#pragma once

#include "progress/recorders/screen_video.h"

namespace rilobix {

class Button;
class Dropdown;

// A page with the list of recovery questions and the button of the screen video. A second one removes itself.
class UIManager : public Component {
 public:
  static Ref<UIManager> instance();

  void remplireListeDeroulante(Dropdown& list);
  void dropDownItemSelected(const Dropdown& list);
  void OnRecButtonClick();
  void StartRecording() { recorder->StartRecord(); }
  void StopRecording() { recorder->StopRecord(); }

  Ref<Recorder::RecordManager> recorder;
  Ref<Button> RecButton;
  Ref<Dropdown> dropDownQuestionUser;

  static void describe(Type<UIManager>& type);

 private:
  void on_create() override;
  void on_start() override;

  bool isRecording = false;  // as far as the button knows
};

}  // namespace rilobix
