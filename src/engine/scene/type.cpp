/*
 * Carries out at run time what a type's description lists: reading fields from YAML, cloning and
 * assigning them, and calling operations. TypeInfo finds a member by name, Field reaches it
 * through an address or through a getter and setter, and ValueKind handles the value with its type
 * erased. Members of a base go through wrappers that first convert the instance pointer.
 */
#include "engine/scene/type.h"

#include "engine/base/error.h"
#include "engine/base/text.h"

namespace rilobix {
namespace {

// From the end, so that a type's own member hides its base's.
template <class Member>
const Member* find_named(const std::vector<Member>& members, std::string_view name) {
  // inherit() appends, so this holds as long as describe() names the base before the type's own
  // members.
  for (auto member = members.rbegin(); member != members.rend(); ++member) {
    if (member->name == name) return &*member;
  }
  return nullptr;
}

template <class Member>
const Member& require_named(const std::vector<Member>& members, std::string_view name, const Node& place,
                            std::string_view owner, std::string_view what) {
  if (const Member* member = find_named(members, name)) return *member;
  std::vector<std::string> known;
  for (const Member& member : members) known.push_back(member.name);
  place.fail(fmt::format("{} has no {} \"{}\"{}", owner, what, name, text::suggestion(name, known)));
}

// Has to run before ValueKind::inside(), which gives null for an any that holds another type. The
// match is exact: an int is refused where a float is needed.
void expect_kind(const ValueKind& kind, const std::any& value, std::string_view member) {
  if (value.type() != *kind.type) throw Error("{} needs a value of type {}", member, type_name(*kind.type));
}

}  // namespace

std::any ValueKind::copied(std::any original, CopyContext& context) const {
  std::any result = make();
  copy(inside(result), inside(original), context);
  return result;
}

void Field::read(void* instance, const Node& node, ReadContext& context) const {
  if (address) return kind->read(address(instance), node, context);
  std::any value = get(instance);
  // Reading starts from the property's current value, so a record given only in part keeps its
  // other fields when the setter receives it.
  kind->read(kind->inside(value), node, context);
  set(instance, value);
}

void Field::copy(void* to, const void* from, CopyContext& context) const {
  void* original = const_cast<void*>(from);
  if (address) return kind->copy(address(to), address(original), context);
  set(to, kind->copied(get(original), context));
}

void Field::assign(void* instance, std::any value) const {
  expect_kind(*kind, value, name);
  if (!address) return set(instance, value);
  // With an empty context, references keep their targets, while a shared record that is not an
  // asset is still duplicated.
  CopyContext nothing_cloned;
  kind->copy(address(instance), kind->inside(value), nothing_cloned);
}

void Operation::call(void* instance, const std::any& value) const {
  if (argument) expect_kind(*argument, value, name);
  run(instance, value);
}

const Field* TypeInfo::find_field(std::string_view field_name) const {
  return find_named(fields, field_name);
}

const Operation* TypeInfo::find_operation(std::string_view operation_name) const {
  return find_named(operations, operation_name);
}

const Field& TypeInfo::field(std::string_view field_name, const Node& place) const {
  return require_named(fields, field_name, place, name, "field");
}

const Operation& TypeInfo::operation(std::string_view operation_name, const Node& place) const {
  return require_named(operations, operation_name, place, name, "operation");
}

void TypeInfo::read(void* instance, const Node& node, ReadContext& context) const {
  for (const Node& entry : node.entries()) field(entry.key(), entry).read(instance, entry, context);
}

void TypeInfo::copy(void* to, const void* from, CopyContext& context) const {
  // Goes by the list and not by name, so a base's field hidden by one of the same name is copied
  // too.
  for (const Field& each : fields) each.copy(to, from, context);
}

// The wrappers refer to elements of the base's lists, so `base` must outlive this type and its
// lists must not grow afterwards. With C derived from B and B from A, the wrapper made here turns
// a C pointer into a B pointer, and B's own wrapper turns that into an A pointer.
void TypeInfo::inherit(const TypeInfo& base, void* (*to_base)(void*)) {
  for (const Field& inherited : base.fields) {
    Field& own = fields.emplace_back(Field{inherited.name, inherited.kind});
    if (inherited.address) {
      own.address = [&inherited, to_base](void* instance) { return inherited.address(to_base(instance)); };
    } else {
      own.get = [&inherited, to_base](void* instance) { return inherited.get(to_base(instance)); };
      own.set = [&inherited, to_base](void* instance, const std::any& value) {
        inherited.set(to_base(instance), value);
      };
    }
  }
  for (const Operation& inherited : base.operations) {
    operations.push_back(
        {inherited.name, inherited.argument, [&inherited, to_base](void* instance, const std::any& value) {
           inherited.run(to_base(instance), value);
         }});
  }
}

}  // namespace rilobix
