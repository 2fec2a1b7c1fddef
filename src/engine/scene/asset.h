#pragma once

#include <string>

namespace rilobix {

// Something loaded from the content folders and shared through std::shared_ptr; see assets.h.
class Asset {
 public:
  virtual ~Asset() = default;

  // The file's name without folder and extension.
  std::string name;
};

}  // namespace rilobix
