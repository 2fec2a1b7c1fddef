#pragma once

#include <functional>
#include <vector>

#include "engine/scene/component.h"

namespace rilobix {

// A missing parent has no children.
namespace Extensions {

// An empty condition accepts every child, except in FindChildByCondition, where it accepts none.
using ChildCondition = std::function<bool(Object&)>;

Ref<Object> FindChildByCondition(const Ref<Object>& parent, const ChildCondition& condition,
                                 bool isRecursive);
void ApplyOnChildren(const Ref<Object>& parent, const std::function<void(Object&)>& action,
                     const ChildCondition& condition = {});
void DisableChildren(const Ref<Object>& parent, const ChildCondition& condition = {});
void DestroyChildren(const Ref<Object>& parent, const ChildCondition& condition = {},
                     bool destroyImmediate = false);
// A snapshot, in pre-order.
std::vector<Ref<Object>> GetAllChildren(const Ref<Object>& parent, bool isRecursive);
// A light shuffle: no child is ever drawn into the last place.
void RemapChildren(const Ref<Object>& parent);

// Switches the component's object; a missing component is passed over.
void SetActive(const Ref<Component>& component, bool activeOrNot);

template <class T>
Ref<T> GetComponentInParent(const Object& object, bool IncludeInactive) {
  return object.in_parents<T>(IncludeInactive ? Inactive::include : Inactive::skip);
}

}  // namespace Extensions

// The container's child at `index`; copies of its first child, the template, are added until there is one.
Object& child_from_template(Object& container, int index);
// Destroys at once the children from `count` on, but never the template.
void remove_surplus_children(Object& container, int count);
// Both in one: gives exactly `count` active children. When that is none, the template stays, inactive.
std::vector<Ref<Object>> fill_from_template(Object& container, int count);

// Fills a scroll view's content from its template as the learner scrolls, for lists that may be long: the
// children that cover the viewport and the next viewport are made at once, the others as the content's end
// comes near. They are made in order, so a layout puts each where it would be with all of them there.
class FillAsScrolled {
 public:
  using Fill = std::function<void(Object& child, std::size_t index)>;

  // Replaces what an earlier fill made. The content is active, and lies in a ScrollView's viewport. With no
  // child to make, the template stays, inactive.
  void start(Object& content, std::size_t count, Fill fill);
  // Makes those that have come near the viewport. The scroll view calls it whenever the content moves.
  void grow();

 private:
  static constexpr std::size_t kBatch = 12;

  bool end_is_near() const;

  Ref<Object> content_;
  std::size_t count_ = 0;
  std::size_t made_ = 0;
  Fill fill_;
};

// Lets a button empty a list down to its template.
class DeleteChilds : public Component {
 public:
  void DeleteAllChild() { remove_surplus_children(object(), 1); }

  static void describe(Type<DeleteChilds>& type);
};

}  // namespace rilobix
