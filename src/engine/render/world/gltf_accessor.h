#pragma once

#include <tiny_gltf.h>

#include <vector>

#include "engine/base/error.h"

// Reading glTF's arrays without trusting the file: the parser checks hardly any index or size.
namespace rilobix::gltf {

template <class T>
const T& element(const std::vector<T>& list, int index) {
  if (index < 0 || std::size_t(index) >= list.size()) throw Error("the index {} is out of range", index);
  return list[index];
}

// The elements of an accessor as finite floats, `width` to an element.
struct Numbers {
  std::size_t width = 1;
  std::vector<float> values;

  std::size_t count() const { return values.size() / width; }

  // Overwrites as much of a vector as the element has.
  template <class Vector>
  void copy_to(std::size_t index, Vector& vector) const {
    if (index >= count()) throw Error("an array is too short");
    for (int i = 0; i < vector.length() && std::size_t(i) < width; ++i) vector[i] = values[index * width + i];
  }
};

Numbers read_accessor(const tinygltf::Model& file, int index);

}  // namespace rilobix::gltf
