#pragma once

#include <string>
#include <string_view>

#include "engine/scene/component.h"

namespace rilobix {

// Prepares a lesson scene when it starts, and offers the operations that timeline signals and buttons are
// bound to. An operation whose target is missing does nothing.
class AcessButtons : public Component {
 public:
  static void describe(Type<AcessButtons>& type);

  // Fades the current step's subtitles in or out.
  void EnableSubsTextScroll(bool visible);
  void ActivateInCanvasAll(std::string_view name, bool active);
  void ActiveValidateBtn(bool active) { ActivateInCanvasAll("ValidateButton", active); }
  void ActiveWebCam(bool active);

  void ClignoteValidate();
  void ClignoteRedo();
  void ClignoteNext();
  void ClignotePrevious();

  void NextTimeline();
  void PauseTimeline();

  void on_start() override;

 private:
  void blink(Ref<Object> button);
};

}  // namespace rilobix
