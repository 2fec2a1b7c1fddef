#pragma once

#include <string_view>
#include <vector>

#include "engine/scene/component.h"

// Searches by name, depth first. They give a missing Ref when they find nothing or start from nothing.
namespace rilobix {

namespace FindObj {

// Among the descendants, by name or by "parent/name".
Ref<Object> RecursiveFindChild(const Ref<Object>& parent, std::string_view name, bool isCaseSensetive = true);
// The same, but only one that is active itself counts.
Ref<Object> RecursiveFindActiveChild(const Ref<Object>& parent, std::string_view name);
// The same, for a part of "parent/name".
Ref<Object> RecursiveFindActiveChildContains(const Ref<Object>& parent, std::string_view childPartName);
// The object itself or a descendant.
Ref<Object> FindObjectInChilds(const Ref<Object>& object, std::string_view name, bool isCaseSensetive = true);
// A direct child, ignoring case: by its whole name, and by a part of it.
Ref<Object> FindChildByName(const Ref<Object>& object, std::string_view name);
Ref<Object> FindChildByNameV2(const Ref<Object>& object, std::string_view part);

void SetTop(RectTransform& rect, float top);
void SetBottom(RectTransform& rect, float bottom);

}  // namespace FindObj

namespace HierrachyManager {

// By name, or by names joined with "/".
Ref<Object> getDirectChild(const Ref<Object>& root, std::string_view childname);
Ref<Object> getAParent(const Ref<Object>& child, std::string_view parentname);
Ref<Object> FindActiveGameObjectWithName(std::string_view name);
Ref<Object> FindActiveGameObjectWithTag(std::string_view tag);
std::vector<Ref<Object>> FindActiveGameObjectsWithTag(std::string_view tag);

}  // namespace HierrachyManager

namespace Utils {

// The first T on an object of that name, from `root` down, inactive ones included.
template <class T>
Ref<T> GetChildComponentByName(const Object& root, std::string_view name) {
  for (const Ref<T>& each : root.all_in_children<T>(Inactive::include)) {
    if (each->name() == name) return each;
  }
  return nullptr;
}

}  // namespace Utils
}  // namespace rilobix
