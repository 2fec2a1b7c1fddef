#pragma once

#include "activities/activity.h"

namespace rilobix {

// Shows the lesson's score as a row of stars.
class Result : public Activity {
 public:
  static void describe(Type<Result>& type);

  void Init() override;
  void Populate() override;

  Ref<Object> starsContainer;  // the first child of each star is the image that fills
};

}  // namespace rilobix
