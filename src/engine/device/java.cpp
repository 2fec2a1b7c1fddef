/*
 * Turns operations on a JavaObject into JavaCall records and hands them to the device, whose
 * answer is the result. Method calls, constructors and field access thus share one path and differ
 * only in kind and member name. Replies in the other direction go through post_message, which
 * finds its receiver by name on the main thread.
 */
#include "engine/device/java.h"

#include <utility>

#include "engine/base/log.h"
#include "engine/base/text.h"
#include "engine/device/device.h"
#include "engine/scene/scenes.h"
#include "engine/scene/world.h"

namespace rilobix {
namespace {

// std::visit picks the overload for the alternative that a JavaValue holds.
struct AsSource {
  std::string operator()(std::monostate) const { return "null"; }
  std::string operator()(bool value) const { return value ? "true" : "false"; }
  std::string operator()(int value) const { return std::to_string(value); }
  // The `#` keeps the decimal point, so that 1.0f reads "1.0" and not like the int 1.
  std::string operator()(float value) const { return fmt::format("{:#}", value); }
  std::string operator()(const std::string& value) const { return '"' + value + '"'; }
  std::string operator()(const JavaObject& value) const { return value.class_name(); }
  std::string operator()(const JavaRunnable&) const { return "runnable"; }
};

}  // namespace

JavaObject::JavaObject(std::string class_name, std::string identity)
    : class_name_(std::move(class_name)), identity_(std::move(identity)) {}

JavaObject JavaObject::construct(std::string class_name, std::vector<JavaValue> arguments) {
  // A constructor is a call of "<init>" on a handle without identity. std::get throws if the
  // device answers with anything but an object.
  return std::get<JavaObject>(
      JavaObject(std::move(class_name)).call(JavaCall::kConstructor, std::move(arguments)));
}

JavaValue JavaObject::call(std::string method) const { return call(std::move(method), {}); }

JavaValue JavaObject::call(std::string method, std::vector<JavaValue> arguments) const {
  return device().answer({JavaCall::Kind::method, *this, std::move(method), std::move(arguments)});
}

JavaValue JavaObject::field(std::string name) const {
  return device().answer({JavaCall::Kind::get_field, *this, std::move(name), {}});
}

void JavaObject::set_field(std::string name, JavaValue value) const {
  // The device's answer is dropped, but an unknown field still throws.
  device().answer({JavaCall::Kind::set_field, *this, std::move(name), {std::move(value)}});
}

std::string JavaCall::text() const {
  std::vector<std::string> values;
  for (const JavaValue& value : arguments) values.push_back(std::visit(AsSource(), value));
  const std::string list = text::join(values, ", ");
  if (kind == Kind::get_field) return member;
  return kind == Kind::set_field ? member + " = " + list : member + '(' + list + ')';
}

void post_message(std::string object_name, std::string method, std::string text) {
  // Copies the strings, since the caller's are gone by the time this runs.
  world().main_thread().post([=] {
    // Looked up on delivery, so an object that went away in the meantime is simply not found.
    const Ref<Object> receiver = find_object(object_name);
    if (!receiver || !receiver->send_message(method, text))
      log::info("No \"{}\" takes the message {}", object_name, method);
  });
}

}  // namespace rilobix
