#pragma once

#include <functional>
#include <string>
#include <variant>
#include <vector>

#include "engine/base/error.h"

// The course's side of the Java bridge. Calls go to device(), and throw when it does not know them.
namespace rilobix {

class JavaObject;
using JavaRunnable = std::function<void()>;
// The first stands for null and for the result of a void method.
using JavaValue = std::variant<std::monostate, bool, int, float, std::string, JavaObject, JavaRunnable>;

// A handle on a Java object, or on a class for its static members.
class JavaObject {
 public:
  // `identity` tells the objects of one class apart, and means something only to the device.
  explicit JavaObject(std::string class_name, std::string identity = {});
  static JavaObject construct(std::string class_name, std::vector<JavaValue> arguments);

  const std::string& class_name() const { return class_name_; }
  const std::string& identity() const { return identity_; }

  JavaValue call(std::string method) const;
  JavaValue call(std::string method, std::vector<JavaValue> arguments) const;
  JavaValue field(std::string name) const;
  void set_field(std::string name, JavaValue value) const;

 private:
  std::string class_name_;
  std::string identity_;
};

// What reaches the device. Setting a field passes its new value as the one argument.
struct JavaCall {
  enum class Kind { method, get_field, set_field };
  static constexpr const char* kConstructor = "<init>";

  Kind kind;
  JavaObject target;
  std::string member;
  std::vector<JavaValue> arguments;

  template <class T>
  const T& argument(std::size_t index) const {
    const T* value = index < arguments.size() ? std::get_if<T>(&arguments[index]) : nullptr;
    if (!value) throw Error("argument {} of {} is missing or of another type", index + 1, text());
    return *value;
  }
  const std::string& string(std::size_t index) const { return argument<std::string>(index); }

  // `speakOut("oui", 1.0, 3)`, `Pitch = 0.6`, `currentActivity`
  std::string text() const;
};

// How the Java side answers: at the start of the next frame, the operation `method` of the active object of
// that name gets `text`. Without such an object the message is dropped.
void post_message(std::string object_name, std::string method, std::string text);

}  // namespace rilobix
