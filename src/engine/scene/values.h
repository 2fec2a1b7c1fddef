#pragma once

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/base/error.h"
#include "engine/base/math.h"
#include "engine/base/node.h"
#include "engine/scene/assets.h"
#include "engine/scene/event.h"

// How each kind of field is read from YAML and copied into a clone. To add a kind, specialise Value.
namespace rilobix {

// Resolves the references of a YAML value. This base serves files outside a scene, which can have none.
class ReadContext {
 public:
  virtual ~ReadContext() = default;

  virtual Object& object(const Node& path);
  // The object whose component is being read; `place` is blamed when there is none.
  virtual Object& own_object(const Node& place);
  // The first that fits on the object at `path` (without one: the own object), or the one labelled by "#".
  Component& component(const Node* path, const Node& place, std::string_view wanted,
                       const std::function<bool(Component&)>& fits);
};

// Knows which originals have a copy, so that references inside a clone stay inside it.
class CopyContext {
 public:
  void pair(const Object& original, Object& copy) { objects_[&original] = &copy; }
  void pair(const Component& original, Component& copy) { components_[&original] = &copy; }

  template <class T>
  Ref<T> counterpart(const Ref<T>& original) const {
    if constexpr (std::is_same_v<T, Object>) {
      const auto found = objects_.find(original.get());
      return found == objects_.end() ? original : Ref<T>(found->second);
    } else {
      const auto found = components_.find(dynamic_cast<const Component*>(original.get()));
      return found == components_.end() ? original : Ref<Component>(found->second).template as<T>();
    }
  }

  // Records that were shared among the originals are shared among the copies.
  std::shared_ptr<void>& copy_of_record(const void* original) { return records_[original]; }

 private:
  std::map<const Object*, Object*> objects_;
  std::map<const Component*, Component*> components_;
  std::map<const void*, std::shared_ptr<void>> records_;
};

// The general case, a described record, is in type.h.
template <class T>
struct Value;

template <class T>
T read_value(const Node& node, ReadContext& context) {
  T value{};
  Value<T>::read(value, node, context);
  return value;
}

template <class T>
T read_value(const Node& node) {
  ReadContext outside_a_scene;
  return read_value<T>(node, outside_a_scene);
}

// A base for kinds that hold no reference.
template <class T>
struct CopiedAsItIs {
  static void copy(T& to, const T& from, CopyContext&) { to = from; }
};

namespace detail {

void read_plain(bool& value, const Node& node);
void read_plain(int& value, const Node& node);
void read_plain(float& value, const Node& node);
void read_plain(double& value, const Node& node);
void read_plain(std::string& value, const Node& node);
// A list of numbers, or one number for every axis.
void read_plain(Vec2& value, const Node& node);
void read_plain(Vec3& value, const Node& node);
void read_plain(Vec4& value, const Node& node);
// Euler angles in degrees.
void read_plain(Quat& value, const Node& node);
// As Color::parse reads it, or three or four numbers.
void read_plain(Color& value, const Node& node);

// The compiler writes an enumerator's name into this signature, which spares every enum a table of names.
template <auto kValue>
constexpr const char* signature_with() {
  return __PRETTY_FUNCTION__;
}
int read_enum(const Node& node, std::span<const char* const> signatures);

}  // namespace detail

template <class T>
requires requires(T& value, const Node& node) { detail::read_plain(value, node); }
struct Value<T> : CopiedAsItIs<T> {
  static void read(T& value, const Node& node, ReadContext&) { detail::read_plain(value, node); }
};

// An enum class, by the name of an enumerator from 0 to 31 or by number.
template <class T>
requires std::is_enum_v<T>
struct Value<T> : CopiedAsItIs<T> {
  static void read(T& value, const Node& node, ReadContext&) {
    static constexpr auto kSignatures = []<int... kValues>(std::integer_sequence<int, kValues...>) {
      return std::array{detail::signature_with<static_cast<T>(kValues)>()...};
    }
    (std::make_integer_sequence<int, 32>());
    value = static_cast<T>(detail::read_enum(node, kSignatures));
  }
};

template <class T>
struct Value<Ref<T>> {
  static void read(Ref<T>& value, const Node& node, ReadContext& context) {
    if (node.is_null()) {
      value = nullptr;
    } else if (const Node* path = node.is_map() ? node.find("optional") : nullptr) {
      try {
        read(value, *path, context);
      } catch (const Error&) {
        value = nullptr;
      }
    } else if constexpr (std::is_same_v<T, Object>) {
      value = context.object(node);
    } else {
      const auto fits = [](Component& component) { return bool(Ref(component).template as<T>()); };
      value = Ref<Component>(context.component(&node, node, type_name(typeid(T)), fits)).template as<T>();
    }
  }
  static void copy(Ref<T>& to, const Ref<T>& from, CopyContext& context) { to = context.counterpart(from); }
};

// An asset by its id, or else a record that several holders may share.
template <class T>
struct Value<std::shared_ptr<T>> {
  static void read(std::shared_ptr<T>& value, const Node& node, ReadContext& context) {
    if (node.is_null()) {
      value = nullptr;
    } else if constexpr (std::is_base_of_v<Asset, T>) {
      value = assets().require<T>(node);
    } else {
      if (!value) value = std::make_shared<T>();
      Value<T>::read(*value, node, context);
    }
  }
  static void copy(std::shared_ptr<T>& to, const std::shared_ptr<T>& from, CopyContext& context) {
    to = from;
    if constexpr (!std::is_base_of_v<Asset, T>) {
      if (!from) return;
      std::shared_ptr<void>& record = context.copy_of_record(from.get());
      if (!record) {
        record = std::make_shared<T>();
        Value<T>::copy(*static_cast<T*>(record.get()), *from, context);
      }
      to = std::static_pointer_cast<T>(record);
    }
  }
};

template <class T>
struct Value<AssetOnDemand<T>> : CopiedAsItIs<AssetOnDemand<T>> {
  static void read(AssetOnDemand<T>& value, const Node& node, ReadContext&) {
    value = node.is_null() ? AssetOnDemand<T>()
                           : AssetOnDemand<T>(assets().require_file(node, Assets::extensions<T>()).id);
  }
};

template <class T>
struct Value<std::optional<T>> {
  static void read(std::optional<T>& value, const Node& node, ReadContext& context) {
    value = node.is_null() ? std::nullopt : std::optional(read_value<T>(node, context));
  }
  static void copy(std::optional<T>& to, const std::optional<T>& from, CopyContext& context) {
    to.reset();
    if (from) Value<T>::copy(to.emplace(), *from, context);
  }
};

template <class T>
struct Value<std::vector<T>> {
  static void read(std::vector<T>& value, const Node& node, ReadContext& context) {
    value.clear();
    for (const Node& item : node.items()) value.push_back(read_value<T>(item, context));
  }
  static void copy(std::vector<T>& to, const std::vector<T>& from, CopyContext& context) {
    to.clear();
    for (const T& original : from) {
      T item{};
      Value<T>::copy(item, original, context);
      to.push_back(std::move(item));
    }
  }
};

// Reading adds to the entries that are there.
template <class T>
struct Value<std::map<std::string, T>> {
  static void read(std::map<std::string, T>& value, const Node& node, ReadContext& context) {
    for (const Node& entry : node.entries()) Value<T>::read(value[entry.key()], entry, context);
  }
  static void copy(std::map<std::string, T>& to, const std::map<std::string, T>& from, CopyContext& context) {
    to.clear();
    for (const auto& [key, original] : from) Value<T>::copy(to[key], original, context);
  }
};

template <class... Args>
struct Value<Event<Args...>> {
  static void read(Event<Args...>& value, const Node& node, ReadContext& context) {
    value.bound.read(node, context);
  }
  static void copy(Event<Args...>& to, const Event<Args...>& from, CopyContext& context) {
    to.bound.copy_from(from.bound, context);
  }
};

}  // namespace rilobix
