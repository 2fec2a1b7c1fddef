/*
 * Walks, filters and destroys the children of an object, and builds lists by copying a template,
 * which is the container's first child. FindChildByCondition does the recursive walking and
 * ApplyOnChildren the flat one; the other helpers pass them small functions. FillAsScrolled makes
 * its list in batches with the same template functions, and keeps its count of made children
 * between calls.
 */
#include "core/helpers/children.h"

#include <algorithm>

#include "engine/base/random.h"
#include "engine/scene/type.h"
#include "engine/ui/layout/layout.h"
#include "engine/ui/scrolling/scroll_view.h"

namespace rilobix {

// Depth first: a child is tested before its own descendants, and those before its next sibling.
Ref<Object> Extensions::FindChildByCondition(const Ref<Object>& parent, const ChildCondition& condition,
                                             bool isRecursive) {
  if (!parent || !condition) return nullptr;
  for (int i = 0; i < parent->child_count(); ++i) {
    Object& child = parent->child(i);
    if (condition(child)) return child;
    if (!isRecursive) continue;
    if (Ref<Object> found = FindChildByCondition(child, condition, true)) return found;
  }
  return nullptr;
}

void Extensions::ApplyOnChildren(const Ref<Object>& parent, const std::function<void(Object&)>& action,
                                 const ChildCondition& condition) {
  if (!parent || !action) return;
  for (const Ref<Object>& child : parent->children()) {
    if (child && (!condition || condition(*child))) action(*child);
  }
}

void Extensions::DisableChildren(const Ref<Object>& parent, const ChildCondition& condition) {
  ApplyOnChildren(
      parent, [](Object& child) { child.set_active(false); }, condition);
}

void Extensions::DestroyChildren(const Ref<Object>& parent, const ChildCondition& condition,
                                 bool destroyImmediate) {
  // All are chosen first, so that a condition on the sibling index is not misled by those already gone.
  std::vector<Ref<Object>> chosen;
  ApplyOnChildren(
      parent, [&](Object& child) { chosen.emplace_back(child); }, condition);
  for (const Ref<Object>& child : chosen) {
    // Tested again, since destroying one chosen child may have taken another with it.
    if (child) destroyImmediate ? child->destroy_now() : child->destroy();
  }
}

std::vector<Ref<Object>> Extensions::GetAllChildren(const Ref<Object>& parent, bool isRecursive) {
  std::vector<Ref<Object>> all;
  // Refuses every child after noting it, so the search never stops early and visits them all.
  const auto take_and_go_on = [&](Object& child) {
    all.emplace_back(child);
    return false;
  };
  FindChildByCondition(parent, take_and_go_on, isRecursive);
  return all;
}

void Extensions::RemapChildren(const Ref<Object>& parent) {
  if (!parent) return;
  for (int i = 0; i < parent->child_count(); ++i)
    parent->child(i).set_sibling_index(chance::integer(0, parent->child_count() - 1));
}

void Extensions::SetActive(const Ref<Component>& component, bool activeOrNot) {
  if (component) component->object().set_active(activeOrNot);
}

// The container must already hold its template. A copy is taken of the template as it stands at
// that moment, with whatever an earlier fill set on it.
Object& child_from_template(Object& container, int index) {
  while (container.child_count() <= index) container.child(0).clone(container);
  return container.child(index);
}

void remove_surplus_children(Object& container, int count) {
  // Runs backwards so that the indices still to come don't shift. With five children and a count
  // of 2, it destroys 4, 3 and 2.
  for (int i = container.child_count() - 1; i >= std::max(count, 1); --i) container.child(i).destroy_now();
}

std::vector<Ref<Object>> fill_from_template(Object& container, int count) {
  remove_surplus_children(container, count);
  std::vector<Ref<Object>> items;
  for (int i = 0; i < count; ++i) items.emplace_back(child_from_template(container, i));
  for (const Ref<Object>& child : container.children()) child->set_active(count > 0);
  return items;
}

void FillAsScrolled::start(Object& content, std::size_t count, Fill fill) {
  content_ = content;
  count_ = count;
  made_ = 0;
  fill_ = std::move(fill);
  // Children of an earlier fill are hidden, then reused by `grow` one by one; those left over are
  // destroyed at the end.
  for (const Ref<Object>& child : content.children()) child->set_active(false);
  grow();
  remove_surplus_children(content, static_cast<int>(made_));
}

void FillAsScrolled::grow() {
  if (!content_) return;
  // The first batch needs no test, because `end_is_near` measures the last child made. A count of
  // 30 is made as 12, 12 and 6.
  while (made_ < count_ && (made_ == 0 || end_is_near())) {
    for (const std::size_t batch_end = std::min(count_, made_ + kBatch); made_ < batch_end; ++made_) {
      Object& child = child_from_template(*content_, static_cast<int>(made_));
      child.set_active(true);
      fill_(child, made_);
    }
  }
}

bool FillAsScrolled::end_is_near() const {
  const auto view = content_->in_parents<ScrollView>();
  if (!view || !content_->parent()) return false;
  // Children just made have no final place until the layout has run.
  update_layout(view->object());
  const Rect viewport = content_->parent()->rect().world_bounds();
  const Rect last = content_->child(static_cast<int>(made_) - 1).rect().world_bounds();
  // True until the last child's lower edge lies a whole viewport below the viewport: for one from
  // 0 to 400, until it reaches -400.
  return last.min.y > viewport.min.y - viewport.height();
}

void DeleteChilds::describe(Type<DeleteChilds>& type) {
  type.operation("DeleteAllChild", &DeleteChilds::DeleteAllChild);
}

}  // namespace rilobix
