/*
 * Looks objects up by name or tag. The FindObj searches hand a name test to FindChildByCondition,
 * so they give the first match in pre-order, or null when there is none or the parent is missing.
 * HierrachyManager looks below a root, climbs through ancestors, or asks the scenes.
 */
#include "core/helpers/find_object.h"

#include "core/helpers/children.h"
#include "engine/base/text.h"
#include "engine/scene/scenes.h"

namespace rilobix {
namespace {

using Extensions::FindChildByCondition;

// The child must have a parent, which holds for whatever a search below an object finds.
std::string with_parent(const Object& child) { return child.parent()->name() + "/" + child.name(); }

bool same(std::string_view a, std::string_view b, bool case_sensitive) {
  return case_sensitive ? a == b : text::equal_ignoring_case(a, b);
}

// A name may carry the direct parent's too: "Panel/Title" picks the Title under Panel and passes
// over a Title elsewhere.
bool is_named(const Object& child, std::string_view name, bool case_sensitive) {
  return same(child.name(), name, case_sensitive) || same(with_parent(child), name, case_sensitive);
}

}  // namespace

Ref<Object> FindObj::RecursiveFindChild(const Ref<Object>& parent, std::string_view name,
                                        bool isCaseSensetive) {
  return FindChildByCondition(
      parent, [&](Object& child) { return is_named(child, name, isCaseSensetive); }, true);
}

// An inactive child is refused, but the search still goes on into its children.
Ref<Object> FindObj::RecursiveFindActiveChild(const Ref<Object>& parent, std::string_view name) {
  return FindChildByCondition(
      parent, [&](Object& child) { return child.active() && is_named(child, name, true); }, true);
}

Ref<Object> FindObj::RecursiveFindActiveChildContains(const Ref<Object>& parent,
                                                      std::string_view childPartName) {
  // The part is looked for in "parent/name", so "Pan" also matches a Title whose parent is Panel.
  return FindChildByCondition(
      parent,
      [&](Object& child) { return child.active() && text::contains(with_parent(child), childPartName); },
      true);
}

Ref<Object> FindObj::FindObjectInChilds(const Ref<Object>& object, std::string_view name,
                                        bool isCaseSensetive) {
  // Compares the bare name, since the object itself is tested too and may have no parent.
  const auto matches = [&](Object& each) { return same(each.name(), name, isCaseSensetive); };
  return object && matches(*object) ? object : FindChildByCondition(object, matches, true);
}

Ref<Object> FindObj::FindChildByName(const Ref<Object>& object, std::string_view name) {
  return FindChildByCondition(
      object, [&](Object& child) { return same(child.name(), name, false); }, false);
}

Ref<Object> FindObj::FindChildByNameV2(const Ref<Object>& object, std::string_view part) {
  return FindChildByCondition(
      object, [&](Object& child) { return text::contains_ignoring_case(child.name(), part); }, false);
}

// Offsets count upwards from the anchor, so an inset from the top is negative: a top of 20 gives
// -20. The bottom keeps its sign.
void FindObj::SetTop(RectTransform& rect, float top) { rect.set_offset_max({rect.offset_max().x, -top}); }
void FindObj::SetBottom(RectTransform& rect, float bottom) {
  rect.set_offset_min({rect.offset_min().x, bottom});
}

Ref<Object> HierrachyManager::getDirectChild(const Ref<Object>& root, std::string_view childname) {
  return root ? root->find(childname) : nullptr;
}

Ref<Object> HierrachyManager::getAParent(const Ref<Object>& child, std::string_view parentname) {
  // Starts at the parent, so the child itself is never the answer, even when it bears the name.
  Ref<Object> ancestor = child ? child->parent() : nullptr;
  while (ancestor && ancestor->name() != parentname) ancestor = ancestor->parent();
  return ancestor;
}

Ref<Object> HierrachyManager::FindActiveGameObjectWithName(std::string_view name) {
  return find_object(name);
}
Ref<Object> HierrachyManager::FindActiveGameObjectWithTag(std::string_view tag) { return find_tagged(tag); }
std::vector<Ref<Object>> HierrachyManager::FindActiveGameObjectsWithTag(std::string_view tag) {
  return find_all_tagged(tag);
}

}  // namespace rilobix
