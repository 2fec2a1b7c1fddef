/*
 * Turns the entries of an event in a scene file into calls on objects and components. Reading
 * resolves the member first, then the target, then the optional value, because the latter two
 * depend on the type and value kind that the member sets. Running picks the target, chooses
 * between the entry's own value and the event's argument, and performs the operation or assignment
 * inside guarded(). Copying redirects the references to their counterparts in the copied tree.
 */
#include "engine/scene/event.h"

#include "engine/base/error.h"
#include "engine/base/text.h"
#include "engine/scene/registry.h"
#include "engine/scene/scenes.h"

namespace rilobix {

// One entry of an event in a scene file: an operation to call or a field to set.
class Binding {
 public:
  Binding(const Node& node, ReadContext& context) : where_(node.where()) {
    node.allow_only({"target", "call", "with", "set", "to"});
    const bool sets = node.find("set") != nullptr;
    const Node& member = node.at(sets ? "set" : "call");
    choose_member(member, sets);
    choose_target(node.find("target"), member, context);
    if (const Node* value = node.find(sets ? "to" : "with")) {
      // kind_ is null for an operation without an argument, so a "with" there is an error of its
      // line.
      if (!kind_ || !kind_->make) value->fail(fmt::format("{} takes no value", member.as_text()));
      argument_ = kind_->make();
      kind_->read(kind_->inside(argument_), *value, context);
    }
  }

  // Type, operation and field pointers are shared with the original. A value is copied through the
  // context too, since it may itself refer into the copied tree.
  Binding(const Binding& original, CopyContext& context) : Binding(original) {
    object_ = context.counterpart(object_);
    component_ = context.counterpart(component_);
    if (argument_.has_value()) argument_ = kind_->copied(argument_, context);
  }

  // A target named with "@" is looked up at each run, so it may appear after the scene was read. A
  // target that is gone or not found makes the run do nothing.
  void run(const std::any& event_argument) const {
    const std::any& argument = argument_.has_value() ? argument_ : event_argument;
    const Ref<Object> object = late_name_ ? find_object(*late_name_) : object_;
    if (!type_) {
      if (object) guarded(nullptr, [&] { object->set_active(flag(argument)); });
      return;
    }
    const Ref<Component> component = late_name_ ? find_late(object) : component_;
    if (!component) return;
    guarded(component.get(), [&] {
      void* instance = type_->cast(*component);
      if (operation_) {
        operation_->call(instance, argument);
      } else if (field_) {
        field_->assign(instance, argument);
      } else {
        component->set_enabled(flag(argument));
      }
    });
  }

 private:
  Binding(const Binding&) = default;

  // "Door.open" under "call" gives the type Door and its operation open; "a.b.c" has three parts
  // and fails. kind_ starts as bool because the two flags, "active" and "Component.enabled", have
  // no field to supply a kind.
  void choose_member(const Node& member, bool sets) {
    kind_ = &value_kind<bool>();
    if (sets && member.as_text() == "active") return;
    const std::vector<std::string> names = text::split(member.as_text(), ".");
    if (names.size() != 2)
      member.fail(fmt::format("expected Component.member, not \"{}\"", member.as_text()));
    type_ = &registry().component(names[0], member);
    if (!sets) {
      operation_ = &type_->operation(names[1], member);
      kind_ = operation_->argument;
    } else if (names[1] != "enabled") {
      field_ = &type_->field(names[1], member);
      kind_ = field_->kind;
    }
  }

  // "@Door" is kept as the name Door and not checked here. Otherwise the target is resolved now,
  // and a component must be castable to the member's type.
  void choose_target(const Node* target, const Node& member, ReadContext& context) {
    if (target && target->as_text().starts_with('@')) {
      late_name_ = target->as_text().substr(1);
    } else if (!type_) {
      object_ = target ? context.object(*target) : context.own_object(member);
    } else {
      const auto fits = [this](Component& component) { return type_->cast(component) != nullptr; };
      component_ = context.component(target, member, type_->name, fits);
    }
  }

  // Takes the first component that casts to the type. Only a bare "@" that finds no object widens
  // the search beyond one object's tree.
  Ref<Component> find_late(const Ref<Object>& object) const {
    if (!object && !late_name_->empty()) return nullptr;
    for (const auto& component :
         object ? object->all_in_children<Component>() : find_components<Component>()) {
      if (type_->cast(*component)) return component;
    }
    return nullptr;
  }

  // Throws when the event carries no bool, as with an int argument and no "to"; guarded() in run()
  // logs it.
  bool flag(const std::any& argument) const {
    if (const bool* value = std::any_cast<bool>(&argument)) return *value;
    throw Error("{}: expected true or false to set", where_);
  }

  std::string where_;
  Ref<Object> object_;
  Ref<Component> component_;
  std::optional<std::string> late_name_;
  const TypeInfo* type_ = nullptr;  // none: the object's active flag
  const Operation* operation_ = nullptr;
  const Field* field_ = nullptr;  // neither: the component's enabled flag
  const ValueKind* kind_ = nullptr;
  std::any argument_;
};

void Bindings::run(const std::any& argument) const {
  // The copied pointers keep the bindings alive if a listener rereads or destroys this event.
  const auto snapshot = bindings_;
  for (const auto& binding : snapshot) binding->run(argument);
}

void Bindings::read(const Node& node, ReadContext& context) {
  bindings_.clear();
  if (node.is_map()) {
    bindings_.push_back(std::make_shared<Binding>(node, context));
    return;
  }
  for (const Node& item : node.items()) bindings_.push_back(std::make_shared<Binding>(item, context));
}

void Bindings::copy_from(const Bindings& original, CopyContext& context) {
  bindings_.clear();
  for (const auto& binding : original.bindings_)
    bindings_.push_back(std::make_shared<Binding>(*binding, context));
}

}  // namespace rilobix
