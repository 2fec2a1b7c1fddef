#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/scene/assets.h"

namespace rilobix {

// Through it the course tells the talks which language to use. Each line asks anew.
struct DialogueLanguage {
  // Such as "en-GB".
  std::function<std::string()> identifier = [] { return std::string(); };
  // The current language's version of a dialogue text.
  std::function<std::shared_ptr<TextAsset>(std::shared_ptr<TextAsset>)> translate = std::identity();
};

}  // namespace rilobix
