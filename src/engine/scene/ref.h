#pragma once

#include <concepts>
#include <cstddef>
#include <memory>
#include <string>
#include <typeinfo>

namespace rilobix {

// The unqualified name of a type, as scene files and the log write it.
std::string type_name(const std::type_info& type);

// What a Ref can point to: an object or a component.
class Entity {
 public:
  Entity(const Entity&) = delete;
  Entity& operator=(const Entity&) = delete;

  // A destroyed entity's memory lasts until the end of the frame, so a running call may still ask this.
  bool destroyed() const { return !*alive_; }

 protected:
  Entity() = default;
  ~Entity() { retire(); }
  void retire() { *alive_ = false; }

 private:
  template <class>
  friend class Ref;

  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

namespace detail {
[[noreturn]] void throw_missing(const std::type_info& pointer_type);
}

// Points to an object or component without owning it, and reads as missing once that is destroyed.
// Using a missing Ref throws.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}

  template <class U>
  requires std::derived_from<U, Entity> && std::convertible_to<U*, T*> Ref(U* target)
      : target_(target), alive_(target ? target->alive_ : nullptr) {}

  template <class U>
  requires std::derived_from<U, Entity> && std::convertible_to<U*, T*> Ref(U& target) : Ref(&target) {}

  template <class U>
  requires(!std::same_as<U, T>) && std::convertible_to<U*, T*> Ref(const Ref<U>& other)
      : target_(other.get()),
  alive_(other.alive_) {}

  // A side of `entity`, such as an interface that it implements.
  Ref(const Entity& entity, T* side) : target_(side), alive_(entity.alive_) {}

  T* get() const { return alive_ && *alive_ ? target_ : nullptr; }
  explicit operator bool() const { return get() != nullptr; }
  T* operator->() const { return &**this; }
  T& operator*() const {
    T* target = get();
    if (!target) detail::throw_missing(typeid(T*));
    return *target;
  }

  // Missing when the target is not a U.
  template <class U>
  Ref<U> as() const {
    Ref<U> result;
    result.target_ = dynamic_cast<U*>(get());
    result.alive_ = alive_;
    return result;
  }

  template <class U>
  bool operator==(const Ref<U>& other) const {
    return get() == other.get();
  }
  bool operator==(const T* other) const { return get() == other; }

 private:
  template <class>
  friend class Ref;

  T* target_ = nullptr;
  std::shared_ptr<const bool> alive_;
};

template <class T>
Ref(T*) -> Ref<T>;
template <std::derived_from<Entity> T>
Ref(T&) -> Ref<T>;

}  // namespace rilobix
