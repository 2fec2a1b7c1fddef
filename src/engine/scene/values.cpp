/*
 * Turns YAML nodes into plain values, vectors, colours and enumerators, and finds the component
 * that a reference means. The Value templates call the read_plain overloads and read_enum, which
 * report bad input on the node itself. The base ReadContext refuses every object lookup, so a
 * reference resolves only through a context that overrides those lookups.
 */
#include "engine/scene/values.h"

#include <fmt/core.h>

#include "engine/base/text.h"

namespace rilobix {
namespace {

template <class Vector>
void read_vector(Vector& value, const Node& node) {
  if (node.is_scalar()) {
    value = Vector(node.as_float());
    return;
  }
  if (std::ssize(node.items()) != Vector::length())
    node.fail(fmt::format("expected {} numbers", Vector::length()));
  for (int axis = 0; axis < Vector::length(); ++axis) value[axis] = node.items()[axis].as_float();
}

// A signature ends in "Kind::name]" for an enumerator and in "(Kind)7]" for any other value.
std::string enumerator_in(std::string_view signature) {
  signature.remove_suffix(1);
  // For "Kind::left]" the search stops at the colon and gives "left". For "(Kind)7]" it stops at
  // the parenthesis, and the empty result marks a number without an enumerator.
  const std::size_t start = signature.find_last_of(":) ");
  return signature[start] == ')' ? "" : std::string(signature.substr(start + 1));
}

}  // namespace

Object& ReadContext::object(const Node& path) { return own_object(path); }
Object& ReadContext::own_object(const Node& place) {
  place.fail("only a scene or a prefab can refer to an object");
}

Component& ReadContext::component(const Node* path, const Node& place, std::string_view wanted,
                                  const std::function<bool(Component&)>& fits) {
  Object& holder = path ? object(*path) : own_object(place);
  const auto pieces = text::split(path ? path->as_text() : "", "#");
  for (const auto& candidate : holder.components()) {
    // With "door#left" the label must be "left"; without a "#" the first component that fits is
    // taken. The size is tested first because pieces[1] does not exist then.
    if (fits(*candidate) && (pieces.size() == 1 || candidate->instance_label() == pieces[1]))
      return *candidate;
  }
  place.fail(fmt::format("{} has no {}", holder.path(), wanted));
}

namespace detail {

void read_plain(bool& value, const Node& node) { value = node.as_bool(); }
void read_plain(int& value, const Node& node) { value = node.as_int(); }
void read_plain(float& value, const Node& node) { value = node.as_float(); }
void read_plain(double& value, const Node& node) { value = node.as_double(); }
void read_plain(std::string& value, const Node& node) { value = node.is_null() ? "" : node.as_text(); }
void read_plain(Vec2& value, const Node& node) { read_vector(value, node); }
void read_plain(Vec3& value, const Node& node) { read_vector(value, node); }
void read_plain(Vec4& value, const Node& node) { read_vector(value, node); }
void read_plain(Quat& value, const Node& node) { value = from_euler(read_value<Vec3>(node)); }

void read_plain(Color& value, const Node& node) {
  if (node.is_list()) {
    // Three numbers get an alpha of 1, so [1, 0.5, 0] becomes (1, 0.5, 0, 1). Any other count is
    // read as a Vec4, which refuses all but four.
    const Vec4 channels = node.items().size() == 3 ? Vec4(read_value<Vec3>(node), 1) : read_value<Vec4>(node);
    value = {channels.r, channels.g, channels.b, channels.a};
    return;
  }
  const auto color = node.is_scalar() ? Color::parse(node.as_text()) : std::nullopt;
  // Without quotes, a # after a space starts a YAML comment and the colour never arrives here.
  if (!color) node.fail("expected a colour such as \"#ff8800\", in quotes");
  value = *color;
}

int read_enum(const Node& node, std::span<const char* const> signatures) {
  // A number is accepted without a look at the names, which is how values above 31 are given.
  if (const auto number = text::parse_int(node.as_text())) return *number;
  std::vector<std::string> names;
  // The index is the enumerator's value: with left = 0 and right = 2, "right" passes over the
  // empty name at 1 and returns 2.
  for (std::size_t value = 0; value < signatures.size(); ++value) {
    std::string name = enumerator_in(signatures[value]);
    if (name.empty()) continue;
    if (name == node.as_text()) return static_cast<int>(value);
    names.push_back(std::move(name));
  }
  node.fail(fmt::format("\"{}\" is not one of {}", node.as_text(), text::join(names, ", ")));
}

}  // namespace detail
}  // namespace rilobix
