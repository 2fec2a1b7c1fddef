#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "engine/render/world/drawable.h"
#include "engine/render/world/mesh.h"

namespace rilobix {

struct AssetFile;

// Draws a mesh, by default a square of side 1 that faces +z. `material` is that of its first part.
class MeshRenderer : public Drawable {
 public:
  static void describe(Type<MeshRenderer>& type);
  MeshRenderer();

  const std::shared_ptr<const Mesh>& mesh() const { return mesh_; }
  // Leaves `material` as it is.
  virtual void set_mesh(std::shared_ptr<const Mesh> mesh) { mesh_ = std::move(mesh); }

  void collect(std::vector<WorldItem>& items) override;

 protected:
  virtual std::vector<Mat4> bone_matrices() const { return {object().world_matrix()}; }
  virtual std::shared_ptr<const Triangles> triangles(std::size_t part);

 private:
  std::shared_ptr<const Mesh> mesh_;
};

// Draws a mesh that bones bend and blend shapes deform.
class SkinnedMeshRenderer final : public MeshRenderer {
 public:
  static constexpr int kNoShape = -1;
  static void describe(Type<SkinnedMeshRenderer>& type);

  // One for each bind pose of the mesh.
  std::vector<Ref<Object>> bones;

  void set_mesh(std::shared_ptr<const Mesh> mesh) override;

  int blend_shape_count() const { return static_cast<int>(weights_.size()); }
  int blend_shape_index(std::string_view shape) const;
  // 100 is the whole shape; weights are not limited. A shape that the mesh lacks reads 0 and ignores changes.
  float blend_shape_weight(int index) const;
  float blend_shape_weight(std::string_view shape) const {
    return blend_shape_weight(blend_shape_index(shape));
  }
  void set_blend_shape_weight(int index, float weight);
  void set_blend_shape_weight(std::string_view shape, float weight) {
    set_blend_shape_weight(blend_shape_index(shape), weight);
  }

 private:
  // A part of the mesh at the weights that it was last drawn with.
  struct Deformed {
    std::shared_ptr<Triangles> triangles;
    std::vector<float> weights;
  };

  std::vector<Mat4> bone_matrices() const override;
  std::shared_ptr<const Triangles> triangles(std::size_t part) override;

  std::vector<float> weights_;
  std::vector<Deformed> deformed_;
};

// Makes the parts of a model children of `root`: this is what lets a model file serve as a prefab.
void import_model(Object& root, const AssetFile& file);

}  // namespace rilobix
