#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/math.h"
#include "engine/scene/rect_transform.h"
#include "engine/scene/ref.h"

namespace rilobix {

class Component;
struct TypeInfo;
template <class T>
class Type;
// Defined in type.h, which a caller of Object::add includes.
template <class T>
const TypeInfo& type_of();

// Whether a search looks at objects that are not active in the hierarchy.
enum class Inactive { skip, include };

// What stays the same when an object changes parent.
enum class Keep { local_placement, world_placement };

// A node of the scene: a name, a place in space, children and components.
class Object final : public Entity {
 public:
  // A new active object, last under `parent` or else among the roots of the active scene.
  static Object& create(std::string name, Ref<Object> parent = nullptr);
  ~Object();

  const std::string& name() const { return name_; }
  void set_name(std::string name) { name_ = std::move(name); }
  const std::string& tag() const { return tag_; }
  void set_tag(std::string tag) { tag_ = std::move(tag); }
  // "Canvas/Panel/Button"
  std::string path() const;

  // The object's own flag, whatever its ancestors.
  bool active() const { return active_; }
  bool active_in_hierarchy() const { return active_in_hierarchy_; }
  void set_active(bool active);

  // At the end of the frame.
  void destroy();
  void destroy_now();

  // A copy named "... (Clone)" of the object, its descendants and their described fields. References inside
  // the copy point inside the copy; listeners added in code are left behind.
  Object& clone(Ref<Object> parent = nullptr) const;

  // Hierarchy

  Ref<Object> parent() const;
  // Without a parent the object becomes a root of its scene.
  void set_parent(Ref<Object> parent, Keep keep = Keep::world_placement);
  int child_count() const { return static_cast<int>(children_.size()); }
  // Throws when out of range.
  Object& child(int index) const;
  // A snapshot, so the loop over it may change the hierarchy.
  std::vector<Ref<Object>> children() const;
  // A child by name, or a descendant by names joined with "/"; inactive ones too.
  Ref<Object> find(std::string_view path) const;
  // True for the object itself too.
  bool is_within(const Object& ancestor) const;
  int sibling_index() const;
  // Limited to the places that exist.
  void set_sibling_index(int index);
  void move_to_last() { set_sibling_index(INT32_MAX); }
  // The object and its descendants in depth-first pre-order, until `visitor` returns true. The visitor must
  // not change the hierarchy.
  bool visit(Inactive inactive, const std::function<bool(Object&)>& visitor) const;

  // Changes whenever, here or below, the hierarchy, an active or enabled flag, or a rectangle's size, anchors
  // or pivot changed, or touch() was called. Moving, turning and scaling do not count.
  std::uint64_t revision() const { return revision_; }
  void touch();

  // Components

  template <class T>
  T& add() {
    return static_cast<T&>(attach(std::make_unique<T>(), type_of<T>()));
  }
  Component& attach(std::unique_ptr<Component> component, const TypeInfo& type);
  template <class T>
  T& get_or_add() {
    const Ref<T> found = get<T>();
    return found ? *found : add<T>();
  }
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  // T may be any base or interface of a component.
  template <class T>
  Ref<T> get() const {
    return first_of<T>(Reach::self, Inactive::include);
  }
  template <class T>
  std::vector<Ref<T>> get_all() const {
    return all_of<T>(Reach::self, Inactive::include);
  }
  // The object itself, active or not, then its descendants in pre-order. Skipping goes by each descendant's
  // own flag and takes its subtree along.
  template <class T>
  Ref<T> in_children(Inactive inactive = Inactive::skip) const {
    return first_of<T>(Reach::down, inactive);
  }
  template <class T>
  std::vector<Ref<T>> all_in_children(Inactive inactive = Inactive::skip) const {
    return all_of<T>(Reach::down, inactive);
  }
  // The object itself, then its ancestors.
  template <class T>
  Ref<T> in_parents(Inactive inactive = Inactive::skip) const {
    return first_of<T>(Reach::up, inactive);
  }

  // Calls the described operation of that name on each component that has one; false when none has.
  bool send_message(std::string_view operation);
  bool send_message(std::string_view operation, const std::string& argument);
  bool send_message(std::string_view operation, const Ref<Object>& argument);

  // Placement

  Vec3 local_position() const;
  void set_local_position(Vec3 position);
  Quat local_rotation() const { return rotation_; }
  void set_local_rotation(Quat rotation);
  Vec3 local_scale() const { return scale_; }
  void set_local_scale(Vec3 scale);

  Vec3 position() const { return Vec3(world_matrix()[3]); }
  void set_position(Vec3 position);
  Quat rotation() const;
  void set_rotation(Quat rotation);
  Vec3 world_scale() const;

  const Mat4& world_matrix() const;
  Vec3 to_world(Vec3 local_point) const;
  Vec3 to_local(Vec3 world_point) const;

  bool has_rect() const { return rect_ != nullptr; }
  // The object's rectangle; one of 100 x 100 is added where the object stands when it has none.
  RectTransform& rect();

 private:
  friend class Component;
  friend class RectTransform;
  friend class SceneReader;
  friend class Scenes;
  friend class World;

  enum class Reach { self, down, up };
  using ComponentVisitor = std::function<bool(Component&)>;

  explicit Object(std::string name);
  // The hidden parent of a scene's roots. It starts inactive, so nothing under it gets a callback yet.
  static std::unique_ptr<Object> make_container();

  Object& adopt(std::unique_ptr<Object> child);
  std::unique_ptr<Object> release();
  void move_under(Object& parent);
  static Object& parent_or_active_scene(const Ref<Object>& parent);
  void remove(Component& component);
  void follow_activity();
  void collect_activity_changes(std::vector<Ref<Component>>& changed);
  void mark_stale();
  void refresh() const;
  void visit_components(Reach reach, Inactive inactive, const ComponentVisitor& visitor) const;

  template <class T>
  Ref<T> first_of(Reach reach, Inactive inactive) const {
    Ref<T> found;
    visit_components(reach, inactive, [&](auto& component) {
      if (T* side = dynamic_cast<T*>(&component)) found = Ref<T>(component, side);
      return static_cast<bool>(found);
    });
    return found;
  }

  template <class T>
  std::vector<Ref<T>> all_of(Reach reach, Inactive inactive) const {
    std::vector<Ref<T>> found;
    visit_components(reach, inactive, [&](auto& component) {
      if (T* side = dynamic_cast<T*>(&component)) found.emplace_back(component, side);
      return false;
    });
    return found;
  }

  std::string name_;
  std::string tag_;
  Object* parent_ = nullptr;
  std::vector<std::unique_ptr<Object>> children_;
  std::vector<std::unique_ptr<Component>> components_;
  std::unique_ptr<RectTransform> rect_;
  std::uint64_t revision_ = 1;
  bool active_ = true;
  bool active_in_hierarchy_ = false;
  bool is_container_ = false;
  bool dying_ = false;

  // A rectangle's x and y follow from its anchors, so refresh() writes them.
  mutable Vec3 position_;
  Quat rotation_;
  Vec3 scale_{1};
  mutable Mat4 world_matrix_;
  mutable bool stale_ = true;  // when set, it is set on every descendant too
};

}  // namespace rilobix
