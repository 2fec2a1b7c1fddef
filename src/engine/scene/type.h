#pragma once

#include <any>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "engine/scene/values.h"

// One description per type serves scene files, cloning, event bindings and messages:
//
//   void Vof::describe(Type<Vof>& type) {
//     type.base<Activity>().field("trueButton", &Vof::trueButton).operation("OnClickTrue",
//     &Vof::OnClickTrue);
//   }
//
// Include this in the .cpp file that has the description; a header needs only component.h.
namespace rilobix {

// Value<T> with the T erased.
struct ValueKind {
  const std::type_info* type;
  void (*read)(void* value, const Node& node, ReadContext& context);
  void (*copy)(void* to, const void* from, CopyContext& context);
  // Both null when std::any cannot hold a T.
  std::any (*make)();
  void* (*inside)(std::any& value);

  std::any copied(std::any original, CopyContext& context) const;
};

// The `instance` of all that follows points to the described type itself, never to a base.
struct Field {
  std::string name;
  const ValueKind* kind;
  std::function<void*(void* instance)> address;  // of a plain member; a property has the two below
  std::function<std::any(void* instance)> get;
  std::function<void(void* instance, const std::any& value)> set;

  void read(void* instance, const Node& node, ReadContext& context) const;
  void copy(void* to, const void* from, CopyContext& context) const;
  // Throws when `value` is of another type.
  void assign(void* instance, std::any value) const;
};

struct Operation {
  std::string name;
  const ValueKind* argument;  // null when it takes none
  std::function<void(void* instance, const std::any& argument)> run;

  // Throws when the operation needs an argument of another type.
  void call(void* instance, const std::any& value) const;
};

struct TypeInfo {
  std::string name;
  std::vector<Field> fields;
  std::vector<Operation> operations;

  // Components only. `create` is null for an abstract one; `cast` gives null for a component of another type.
  std::unique_ptr<Component> (*create)() = nullptr;
  void* (*cast)(Component& component) = nullptr;
  bool has_frame_callback = false;
  bool has_late_frame_callback = false;

  const Field* find_field(std::string_view field_name) const;
  const Operation* find_operation(std::string_view operation_name) const;
  // These blame `place` for an unknown name.
  const Field& field(std::string_view field_name, const Node& place) const;
  const Operation& operation(std::string_view operation_name, const Node& place) const;

  void read(void* instance, const Node& node, ReadContext& context) const;
  void copy(void* to, const void* from, CopyContext& context) const;
  void inherit(const TypeInfo& base, void* (*to_base)(void*));
};

template <class T>
const ValueKind& value_kind() {
  static const ValueKind kind = [] {
    ValueKind result{&typeid(T),
                     [](void* value, const Node& node, ReadContext& context) {
                       Value<T>::read(*static_cast<T*>(value), node, context);
                     },
                     [](void* to, const void* from, CopyContext& context) {
                       Value<T>::copy(*static_cast<T*>(to), *static_cast<const T*>(from), context);
                     }};
    if constexpr (std::is_copy_constructible_v<T>) {
      result.make = [] { return std::any(T{}); };
      result.inside = [](std::any& value) -> void* { return std::any_cast<T>(&value); };
    }
    return result;
  }();
  return kind;
}

namespace detail {

// The argument of an operation, from a member function or from a lambda that takes the instance first.
template <class Result, class Self, class... Args>
std::tuple<std::decay_t<Args>...> arguments_of(Result (Self::*)(Args...));
template <class Result, class Self, class... Args>
std::tuple<std::decay_t<Args>...> arguments_of(Result (Self::*)(Args...) const);
template <class Result, class Self, class... Args>
std::tuple<std::decay_t<Args>...> arguments_of(Result (*)(Self&, Args...));
template <class Lambda>
requires std::is_class_v<Lambda>
auto arguments_of(Lambda lambda) -> decltype(arguments_of(+lambda));

}  // namespace detail

// What a type's `describe` fills in.
template <class T>
class Type {
 public:
  explicit Type(TypeInfo& info) : info_(info) {}

  template <class Base>
  Type& base() {
    info_.inherit(type_of<Base>(),
                  [](void* instance) -> void* { return static_cast<Base*>(static_cast<T*>(instance)); });
    return *this;
  }

  template <class V, class Owner>
  Type& field(std::string name, V Owner::*member) {
    info_.fields.push_back({std::move(name), &value_kind<V>(), [member](void* instance) -> void* {
                              return &(static_cast<T*>(instance)->*member);
                            }});
    return *this;
  }

  // A field behind a getter and a setter. Loading and cloning call the setter before on_create.
  template <class Getter, class Setter>
  Type& property(std::string name, Getter getter, Setter setter) {
    using V = std::decay_t<std::invoke_result_t<Getter, T&>>;
    info_.fields.push_back(
        {std::move(name), &value_kind<V>(), nullptr,
         [getter](void* instance) { return std::any(std::invoke(getter, *static_cast<T*>(instance))); },
         [setter](void* instance, const std::any& value) {
           std::invoke(setter, *static_cast<T*>(instance), std::any_cast<V>(value));
         }});
    return *this;
  }

  // A member function, or a lambda that takes `T&` first, with at most one argument. One that returns a
  // Routine is started on the component.
  template <class Function>
  Type& operation(std::string name, Function function) {
    using Arguments = decltype(detail::arguments_of(function));
    static_assert(std::tuple_size_v<Arguments> <= 1, "an operation takes at most one argument");
    if constexpr (std::tuple_size_v<Arguments> == 0) {
      info_.operations.push_back({std::move(name), nullptr,
                                  [function](void* instance, const std::any&) { run(function, instance); }});
    } else {
      using V = std::tuple_element_t<0, Arguments>;
      info_.operations.push_back(
          {std::move(name), &value_kind<V>(), [function](void* instance, const std::any& value) {
             run(function, instance, std::any_cast<V>(value));
           }});
    }
    return *this;
  }

 private:
  template <class Function, class... Args>
  static void run(Function function, void* instance, Args... args) {
    T& self = *static_cast<T*>(instance);
    if constexpr (std::is_same_v<std::invoke_result_t<Function, T&, Args...>, Routine>) {
      self.start_routine(std::invoke(function, self, std::move(args)...));
    } else {
      std::invoke(function, self, std::move(args)...);
    }
  }

  TypeInfo& info_;
};

namespace detail {

template <class T>
TypeInfo describe_type() {
  TypeInfo info;
  info.name = type_name(typeid(T));
  if constexpr (requires(Type<T> & type) { T::describe(type); }) {
    Type<T> type(info);
    T::describe(type);
  } else {
    static_assert(
        !requires { &T::describe; }, "a type derived from a described one needs its own describe()");
    static_assert(std::is_base_of_v<Component, T>, "this type of field has neither a describe() nor a Value");
  }
  if constexpr (std::is_base_of_v<Component, T>) {
    using Inherited = void (Component::*)();
    if constexpr (std::is_default_constructible_v<T>) {
      info.create = []() -> std::unique_ptr<Component> { return std::make_unique<T>(); };
    }
    info.cast = [](Component& component) -> void* { return dynamic_cast<T*>(&component); };
    info.has_frame_callback = !requires {
      { &T::on_frame } -> std::same_as<Inherited>;
    };
    info.has_late_frame_callback = !requires {
      { &T::on_late_frame } -> std::same_as<Inherited>;
    };
  }
  return info;
}

}  // namespace detail

template <class T>
const TypeInfo& type_of() {
  // Handed out while still being filled in, so that a record may hold a list of its own kind. Once described
  // on the main thread, it is only read, and other threads may read it too.
  static TypeInfo info;
  static bool described = false;
  if (!described) {
    described = true;
    info = detail::describe_type<T>();
  }
  return info;
}

// A described record. Reading sets the fields that are given and leaves the others.
template <class T>
struct Value {
  static void read(T& value, const Node& node, ReadContext& context) {
    type_of<T>().read(&value, node, context);
  }
  static void copy(T& to, const T& from, CopyContext& context) { type_of<T>().copy(&to, &from, context); }
};

template <class T>
void read_record(T& record, const Node& node) {
  ReadContext outside_a_scene;
  Value<T>::read(record, node, outside_a_scene);
}

}  // namespace rilobix
