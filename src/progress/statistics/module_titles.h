#pragma once

#include <string>
#include <string_view>

namespace rilobix {

// As the bar graph labels a module; any other text passes through.
std::string GetModuleFullName(std::string_view id);
std::string GetModuleShortName(std::string_view title);

// As the statistics list names a module; empty for one that it does not list.
std::string listed_module_title(std::string_view id);

}  // namespace rilobix
