#pragma once

#include <memory>

#include "engine/scene/component.h"

namespace rilobix {

class AudioClip;

// On an entry page: speaks and blinks the resume button when the default profile has a save file.
class ShowIfExist : public Component {
 public:
  std::shared_ptr<AudioClip> Resume;
  Ref<Object> ResumeBtn;
  float PlayAfterSec = 5;

  static void describe(Type<ShowIfExist>& type);

 private:
  void on_start() override;
  Routine offer_resume();
};

}  // namespace rilobix
