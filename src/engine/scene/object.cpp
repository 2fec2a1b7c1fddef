/*
 * Keeps the object tree: ownership, activity, component lists and placement. A parent owns its
 * children, and a hidden container without a parent serves as the root of a scene. Tree changes go
 * through adopt() and release(), after which follow_activity() brings the cached activity up to
 * date and runs the callbacks. Placement is lazy: setters mark a subtree stale, and refresh()
 * rebuilds a matrix when it is asked for. Destroyed objects and components are retired and handed
 * to the world instead of being deleted on the spot.
 */
#include "engine/scene/object.h"

#include <glm/gtc/quaternion.hpp>

#include <algorithm>

#include "engine/base/error.h"
#include "engine/scene/scenes.h"
#include "engine/scene/type.h"
#include "engine/scene/world.h"

namespace rilobix {
namespace {

template <class T>
auto position_of(const std::vector<std::unique_ptr<T>>& list, const T* item) {
  return std::ranges::find(list, item, &std::unique_ptr<T>::get) - list.begin();
}

// The item must be in the list, since the position found is dereferenced unchecked.
template <class T>
std::unique_ptr<T> take_out(std::vector<std::unique_ptr<T>>& list, const T* item) {
  const auto place = list.begin() + position_of(list, item);
  std::unique_ptr<T> taken = std::move(*place);
  list.erase(place);
  return taken;
}

// Gives true when a component has the operation, even if the call fails. The list holds references
// because one operation may destroy the next component.
bool deliver(Object& object, std::string_view name, const std::any& argument) {
  bool handled = false;
  for (const Ref<Component>& component : object.get_all<Component>()) {
    const Operation* operation = component ? component->type().find_operation(name) : nullptr;
    if (!operation) continue;
    handled = true;
    guarded(component.get(), [&] { operation->call(dynamic_cast<void*>(component.get()), argument); });
  }
  return handled;
}

}  // namespace

Object::Object(std::string name) : name_(std::move(name)) {}
Object::~Object() = default;

Object& Object::create(std::string name, Ref<Object> parent) {
  Object& object = parent_or_active_scene(parent).adopt(std::unique_ptr<Object>(new Object(std::move(name))));
  object.follow_activity();
  return object;
}

// It starts inactive, so objects can be built below it without running callbacks until it is
// activated.
std::unique_ptr<Object> Object::make_container() {
  std::unique_ptr<Object> container(new Object(""));
  container->is_container_ = true;
  container->active_ = false;
  return container;
}

Object& Object::parent_or_active_scene(const Ref<Object>& parent) {
  return parent ? *parent : scenes().active_container();
}

// The scene's container is left out, as parent() hides it: a Handle below a top-level Door gives
// "Door/Handle".
std::string Object::path() const { return parent() ? parent_->path() + "/" + name_ : name_; }

void Object::set_active(bool active) {
  if (active_ == active) return;
  active_ = active;
  touch();
  follow_activity();
}

// The flags of the whole subtree are updated before the first callback. Separate passes then let
// on_create run on the changed components before on_enable runs on them.
void Object::follow_activity() {
  std::vector<Ref<Component>> changed;
  collect_activity_changes(changed);
  // Callbacks may change anything, so each component looks at the state as it is when its turn comes.
  for (const Ref<Component>& component : changed) {
    // Routines depend on the object's activity alone; disabling just the component leaves them
    // running.
    if (component && !component->object_->active_in_hierarchy_) component->stop_routines();
  }
  for (const Ref<Component>& component : changed) {
    if (component) component->create_if_due();
  }
  for (const Ref<Component>& component : changed) {
    if (component) component->follow_activity();
  }
}

// An unchanged result ends the descent, because children depend on their ancestors only through
// this flag. Activating a child of an inactive parent therefore changes nothing yet. The flag must
// be set before the children are visited, as they read it.
void Object::collect_activity_changes(std::vector<Ref<Component>>& changed) {
  const bool active = active_ && !dying_ && (is_container_ || (parent_ && parent_->active_in_hierarchy_));
  if (active == active_in_hierarchy_) return;
  active_in_hierarchy_ = active;
  for (const auto& component : components_) changed.emplace_back(*component);
  for (const auto& child : children_) child->collect_activity_changes(changed);
}

void Object::destroy() { world().destroy_later(*this); }

void Object::destroy_now() {
  if (dying_) return;
  dying_ = true;
  // With dying_ set the subtree counts as inactive, so on_disable reaches its live components
  // before the first on_destroy.
  follow_activity();
  for (const Ref<Component>& component : all_in_children<Component>(Inactive::include)) {
    // A callback may have moved an object out of this tree, and its components must then live on.
    if (component && component->object_->is_within(*this)) component->finish();
  }
  // Retiring waits until the callbacks are over, so that they can still use references into the
  // tree.
  visit(Inactive::include, [](Object& object) {
    object.dying_ = true;
    object.retire();
    for (const auto& component : object.components_) component->retire();
    return false;
  });
  if (parent_) world().bury(release());
}

// Works in two passes. The first builds the tree and pairs originals with copies; the second
// copies the fields, when a reference to a later sibling already has its counterpart. The new tree
// has no parent until the end, so it is inactive and on_create waits for the fields.
Object& Object::clone(Ref<Object> parent) const {
  CopyContext context;
  std::vector<std::pair<Component*, const Component*>> pairs;
  const auto copy_tree = [&](const auto& self, const Object& from) -> std::unique_ptr<Object> {
    std::unique_ptr<Object> to(new Object(from.name_));
    context.pair(from, *to);
    to->tag_ = from.tag_;
    to->active_ = from.active_;
    to->position_ = from.position_;
    to->rotation_ = from.rotation_;
    to->scale_ = from.scale_;
    if (from.rect_) to->rect_.reset(new RectTransform(*to, *from.rect_));
    for (const auto& original : from.components_) {
      Component& copy = to->attach(original->type().create(), original->type());
      copy.enabled_ = original->enabled_;
      copy.label_ = original->label_;
      context.pair(*original, copy);
      pairs.emplace_back(&copy, original.get());
    }
    for (const auto& child : from.children_) to->adopt(self(self, *child));
    return to;
  };

  std::unique_ptr<Object> root = copy_tree(copy_tree, *this);
  root->name_ += "(Clone)";
  for (const auto& [to, from] : pairs) {
    // Casting to void* gives the address of the most derived object, whatever its base classes.
    to->type().copy(dynamic_cast<void*>(to), dynamic_cast<const void*>(from), context);
  }
  Object& copy = parent_or_active_scene(parent).adopt(std::move(root));
  copy.follow_activity();
  return copy;
}

Ref<Object> Object::parent() const { return parent_ && !parent_->is_container_ ? parent_ : nullptr; }

// Without a parent the object moves to the topmost ancestor, the scene's container. Nothing
// happens when the parent stays the same, so the sibling order is kept.
void Object::set_parent(Ref<Object> parent, Keep keep) {
  if (dying_) return;
  Object* target = parent.get();
  if (target && target->is_within(*this)) throw Error("{} cannot become its own descendant", path());
  if (!target) {
    for (target = this; target->parent_;) target = target->parent_;
  }
  if (target == parent_ || target == this) return;
  if (keep == Keep::local_placement) return move_under(*target);

  // World placement is read before release(), while the old parent still counts.
  const Vec3 world_position = position();
  const Quat world_rotation = rotation();
  const Vec3 scale = world_scale();
  const Vec2 size = rect_ ? rect_->size() : Vec2();
  target->adopt(release());
  // A world scale of 6 under a parent of 2 becomes a local 3. With a zero on an axis of the parent
  // the division has no usable result, so the local scale stays.
  if (const Vec3 outer = target->world_scale(); outer.x * outer.y * outer.z != 0)
    set_local_scale(scale / outer);
  if (rect_) rect_->set_size(size);
  set_rotation(world_rotation);
  set_position(world_position);
  follow_activity();
}

void Object::move_under(Object& parent) { parent.adopt(release()).follow_activity(); }

// Leaves activity alone; the caller runs follow_activity() once the tree is ready for callbacks.
Object& Object::adopt(std::unique_ptr<Object> child) {
  child->parent_ = this;
  child->mark_stale();
  children_.push_back(std::move(child));
  touch();
  return *children_.back();
}

// Needs a parent. touch() comes first, while the parent is still known. The caller receives the
// ownership and must place the object or bury it.
std::unique_ptr<Object> Object::release() {
  parent_->touch();
  return take_out(std::exchange(parent_, nullptr)->children_, this);
}

Object& Object::child(int index) const {
  if (index < 0 || index >= child_count()) throw Error("{} has no child {}", path(), index);
  return *children_[static_cast<std::size_t>(index)];
}

std::vector<Ref<Object>> Object::children() const {
  std::vector<Ref<Object>> snapshot;
  snapshot.reserve(children_.size());
  for (const auto& child : children_) snapshot.emplace_back(*child);
  return snapshot;
}

// Goes on to the next child of the same name when the rest of the path fails: with two children
// "Arm", "Arm/Hand" finds the Hand below the second if the first has none.
Ref<Object> Object::find(std::string_view path) const {
  const std::size_t slash = path.find('/');
  for (const auto& child : children_) {
    if (child->name_ != path.substr(0, slash)) continue;
    if (slash == std::string_view::npos) return *child;
    if (Ref<Object> found = child->find(path.substr(slash + 1))) return found;
  }
  return nullptr;
}

bool Object::is_within(const Object& ancestor) const {
  return this == &ancestor || (parent_ && parent_->is_within(ancestor));
}

int Object::sibling_index() const {
  return parent_ ? static_cast<int>(position_of(parent_->children_, this)) : 0;
}

void Object::set_sibling_index(int index) {
  if (!parent_) return;
  // The index counts the places after removal. With three children, 7 is clamped to 2, which
  // inserts at the end of the two that remain.
  index = std::clamp(index, 0, parent_->child_count() - 1);
  if (index == sibling_index()) return;
  auto self = take_out(parent_->children_, this);
  parent_->children_.insert(parent_->children_.begin() + index, std::move(self));
  parent_->touch();
}

// Parents come before their children, and a visitor that returns true ends the walk. Inactive
// children are skipped with their subtrees by their own flag, but the starting object is visited
// regardless.
bool Object::visit(Inactive inactive, const std::function<bool(Object&)>& visitor) const {
  if (!is_container_ && visitor(const_cast<Object&>(*this))) return true;
  for (const auto& child : children_) {
    if ((inactive == Inactive::include || child->active_) && child->visit(inactive, visitor)) return true;
  }
  return false;
}

// Ancestors count too, so a change in a subtree can be noticed from the revision of its root.
void Object::touch() {
  for (Object* object = this; object; object = object->parent_) ++object->revision_;
}

// object_ and type_ must be set before follow_activity(), which may run on_create and on_enable at
// once.
Component& Object::attach(std::unique_ptr<Component> component, const TypeInfo& type) {
  if (destroyed()) throw Error("{} cannot be added to the destroyed {}", type.name, name_);
  Component& added = *components_.emplace_back(std::move(component));
  added.object_ = this;
  added.type_ = &type;
  touch();
  added.follow_activity();
  return added;
}

void Object::remove(Component& component) {
  world().bury(take_out(components_, &component));
  touch();
}

// A visitor ends the search by returning true. Looking at the object alone ignores `inactive`;
// looking up starts with the object itself.
void Object::visit_components(Reach reach, Inactive inactive, const ComponentVisitor& visitor) const {
  const auto visit_own = [&](const Object& object) {
    for (const auto& component : object.components_) {
      if (visitor(*component)) return true;
    }
    return false;
  };
  if (reach == Reach::self) {
    visit_own(*this);
  } else if (reach == Reach::down) {
    visit(inactive, visit_own);
  } else {
    for (const Object* object = this; object; object = object->parent_) {
      if ((inactive == Inactive::include || object->active_in_hierarchy_) && visit_own(*object)) return;
    }
  }
}

bool Object::send_message(std::string_view operation) { return deliver(*this, operation, {}); }

bool Object::send_message(std::string_view operation, const std::string& argument) {
  return deliver(*this, operation, argument);
}

bool Object::send_message(std::string_view operation, const Ref<Object>& argument) {
  return deliver(*this, operation, argument);
}

Vec3 Object::local_position() const {
  if (rect_) refresh();
  return position_;
}

void Object::set_local_position(Vec3 position) {
  position_ = position;
  // Without this the next refresh() would put back the rect's old place. With the anchor point at
  // (50, 0), a position of (30, 10) is stored as (-20, 10).
  if (rect_) rect_->anchored_position_ = Vec2(position) - rect_->anchor_point();
  mark_stale();
}

void Object::set_local_rotation(Quat rotation) {
  rotation_ = rotation;
  mark_stale();
}

void Object::set_local_scale(Vec3 scale) {
  scale_ = scale;
  mark_stale();
}

void Object::set_position(Vec3 position) {
  set_local_position(parent_ ? parent_->to_local(position) : position);
}

Quat Object::rotation() const { return parent_ ? parent_->rotation() * rotation_ : rotation_; }

void Object::set_rotation(Quat rotation) {
  set_local_rotation(parent_ ? glm::inverse(parent_->rotation()) * rotation : rotation);
}

// Multiplies axis by axis and leaves rotation out, so under a rotated, unevenly scaled parent it
// can differ from the matrix.
Vec3 Object::world_scale() const { return parent_ ? parent_->world_scale() * scale_ : scale_; }

const Mat4& Object::world_matrix() const {
  refresh();
  return world_matrix_;
}

Vec3 Object::to_world(Vec3 local_point) const { return Vec3(world_matrix() * Vec4(local_point, 1)); }

Vec3 Object::to_local(Vec3 world_point) const {
  // A matrix flattened by a zero scale has no inverse, so the origin is returned. This call also
  // refreshes world_matrix_ for the next line.
  if (glm::determinant(world_matrix()) == 0) return {};
  return Vec3(glm::inverse(world_matrix_) * Vec4(world_point, 1));
}

RectTransform& Object::rect() {
  if (!rect_) {
    rect_.reset(new RectTransform(*this));
    // Derives the new rect's anchored position from the current one, so that the object does not
    // move.
    set_local_position(position_);
    touch();
  }
  return *rect_;
}

// Stopping early relies on the descendants of a stale object being stale too. refresh() keeps this
// by refreshing the parent first, and adopt() by marking the child.
void Object::mark_stale() {
  if (stale_) return;
  stale_ = true;
  for (const auto& child : children_) child->mark_stale();
}

void Object::refresh() const {
  if (!stale_) return;
  if (parent_) parent_->refresh();
  // The rect decides x and y; z stays as it was set.
  if (rect_) position_ = Vec3(rect_->resolve(), position_.z);
  Mat4 local = glm::mat4_cast(rotation_);
  // Scaling the columns applies the scale before rotation and translation: unrotated, with scale 2
  // and position 5, a local 1 lands at 7.
  for (int axis = 0; axis < 3; ++axis) local[axis] *= scale_[axis];
  local[3] = Vec4(position_, 1);
  world_matrix_ = parent_ ? parent_->world_matrix_ * local : local;
  stale_ = false;
}

}  // namespace rilobix
