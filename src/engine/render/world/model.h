#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/render/world/mesh.h"
#include "engine/scene/assets.h"

namespace rilobix {

// What a glTF file holds, checked: every index in it is in range.
struct Model : Asset {
  static constexpr std::string_view kExtensions[] = {".glb", ".gltf"};
  // Throws when the file is damaged or uses what the engine cannot draw.
  static std::shared_ptr<Model> load(const AssetFile& source);

  static constexpr int kNoParent = -1;

  struct Part {
    std::string name;
    int parent = kNoParent;
    Vec3 position;
    Quat rotation;
    Vec3 scale{1, 1, 1};
    std::shared_ptr<const Mesh> mesh;
    std::vector<int> bones;  // one for each of the mesh's bind poses
  };

  // Keys of one property of one part.
  struct Curve {
    enum class Property { position, rotation, scale, blend_shape };

    int part = 0;
    Property property = Property::position;
    std::string blend_shape;
    bool stepped = false;
    std::vector<float> times;  // ascending, at least one
    std::vector<Vec4> values;  // rotations as (x, y, z, w), blend-shape weights in x from 0 to 100
  };

  std::vector<Part> parts;
  // Those of the file's first animation.
  std::vector<Curve> curves;
};

}  // namespace rilobix
