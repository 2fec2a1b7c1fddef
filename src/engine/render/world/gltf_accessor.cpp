/*
 * Copies the numbers of a glTF accessor out of the file's raw bytes into floats, and throws when a
 * size, index or value does not hold up. `read_accessor` checks the element count, reads the base
 * array or starts from zeros, and then lets `apply_sparse` overwrite single elements. Both go
 * through `read`, which picks the component's C++ type for `read_as`, where the bounds are checked
 * and the bytes copied.
 */
#include "engine/render/world/gltf_accessor.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

namespace rilobix::gltf {
namespace {

// Up to here a float holds every index exactly.
constexpr std::size_t kMaxNumbers = 1 << 24;

// Where elements lie in a buffer view.
struct Layout {
  int view;
  std::size_t offset;
  int component_type;
  std::size_t width;
  std::size_t count;
  bool normalized = false;
};

// Needs a count of at least 1, which both callers check: `count - 1` would wrap around at 0.
template <class Component>
std::vector<float> read_as(const tinygltf::Model& file, const Layout& layout) {
  const tinygltf::BufferView& view = element(file.bufferViews, layout.view);
  const std::vector<unsigned char>& buffer = element(file.buffers, view.buffer).data;
  const std::size_t size = sizeof(Component) * layout.width;
  const std::size_t stride = view.byteStride > 0 ? view.byteStride : size;
  // Subtracting from the size, instead of adding offset and length, avoids a sum that could wrap
  // around.
  const bool view_fits =
      view.byteOffset <= buffer.size() && view.byteLength <= buffer.size() - view.byteOffset;
  // The last element needs only its own size, not a full stride: three of 12 bytes at a stride of
  // 16 take 2 * 16 + 12 = 44.
  if (!view_fits || layout.offset > view.byteLength || stride > view.byteLength ||
      (layout.count - 1) * stride + size > view.byteLength - layout.offset) {
    throw Error("an array runs past the end of its buffer");
  }

  // Normalized integers are divided by their type's largest value, so an unsigned byte of 255
  // becomes 1.
  const float unit =
      layout.normalized && std::is_integral_v<Component> ? float(std::numeric_limits<Component>::max()) : 1;
  std::vector<float> values(layout.count * layout.width);
  for (std::size_t i = 0; i < values.size(); ++i) {
    // In elements 3 wide, number 5 is component 2 of element 1.
    const std::size_t at =
        view.byteOffset + layout.offset + i / layout.width * stride + i % layout.width * sizeof(Component);
    Component component;
    // The bytes may lie at an address that is not aligned for the type, so they are copied, not
    // cast.
    std::memcpy(&component, buffer.data() + at, sizeof component);
    values[i] = float(component) / unit;
    if (!std::isfinite(values[i])) throw Error("an array holds a number that is not finite");
  }
  return values;
}

std::vector<float> read(const tinygltf::Model& file, const Layout& layout) {
  switch (layout.component_type) {
    case TINYGLTF_COMPONENT_TYPE_BYTE:
      return read_as<std::int8_t>(file, layout);
    case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE:
      return read_as<std::uint8_t>(file, layout);
    case TINYGLTF_COMPONENT_TYPE_SHORT:
      return read_as<std::int16_t>(file, layout);
    case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT:
      return read_as<std::uint16_t>(file, layout);
    case TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT:
      return read_as<std::uint32_t>(file, layout);
    case TINYGLTF_COMPONENT_TYPE_FLOAT:
      return read_as<float>(file, layout);
    default:
      throw Error("unknown component type {}", layout.component_type);
  }
}

void apply_sparse(const tinygltf::Model& file, const tinygltf::Accessor& accessor, Numbers& numbers) {
  const auto& sparse = accessor.sparse;
  const std::size_t count = sparse.count;
  if (count == 0 || count > accessor.count) throw Error("a sparse array has an impossible size");
  // The places come back as floats, which is exact for each one below the accessor's count.
  const auto places = read(file, {sparse.indices.bufferView, std::size_t(sparse.indices.byteOffset),
                                  sparse.indices.componentType, 1, count});
  const auto values = read(file, {sparse.values.bufferView, std::size_t(sparse.values.byteOffset),
                                  accessor.componentType, numbers.width, count, accessor.normalized});
  for (std::size_t i = 0; i < count; ++i) {
    if (places[i] < 0 || places[i] >= accessor.count) throw Error("a sparse array names a missing element");
    std::copy_n(&values[i * numbers.width], numbers.width,
                &numbers.values[std::size_t(places[i]) * numbers.width]);
  }
}

}  // namespace

Numbers read_accessor(const tinygltf::Model& file, int index) {
  const tinygltf::Accessor& accessor = element(file.accessors, index);
  const int width = tinygltf::GetNumComponentsInType(accessor.type);
  // The width is tested first, since it divides. For 4 by 4 matrices the limit is 16777216 / 16 =
  // 1048576 elements.
  if (width <= 0 || accessor.count == 0 || accessor.count > kMaxNumbers / width) {
    throw Error("an array has an impossible size");
  }
  Numbers numbers{.width = std::size_t(width)};
  if (accessor.bufferView < 0) {
    // Without a buffer view the array is all zeros, which a sparse part may then fill in.
    numbers.values.resize(accessor.count * width);
  } else {
    numbers.values = read(file, {accessor.bufferView, accessor.byteOffset, accessor.componentType,
                                 numbers.width, accessor.count, accessor.normalized});
  }
  if (accessor.sparse.isSparse) apply_sparse(file, accessor, numbers);
  return numbers;
}

}  // namespace rilobix::gltf
