/*
 * Both paths come from macros, so they're fixed at compile time.
 */
#include "app/content_folders.h"

namespace rilobix {

std::vector<std::filesystem::path> built_in_content_folders() {
  return {RILOBIX_CONTENT_DIR, RILOBIX_GENERATED_DIR};
}

}  // namespace rilobix
