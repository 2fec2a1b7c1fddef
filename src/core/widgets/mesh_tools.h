#pragma once

#include <vector>

#include "engine/scene/component.h"

namespace rilobix {

class MeshRenderer;

// Moves the first renderer on or below its object to a later render queue.
class MaskableObject : public Component {
 public:
  int renderQueue = 3002;

  static void describe(Type<MaskableObject>& type);

 private:
  void on_start() override;
};

class SimplifyMesh : public Component {
 public:
  // Each call starts from the result of the last.
  void DecreasePolyCount();

  float quality = 0.8f;      // the share of triangles to keep
  Ref<Object> meshesParent;  // without it, every loaded scene

  // Those last processed.
  std::vector<Ref<MeshRenderer>> allMeshes, allSkinnedMeshes;

  static void describe(Type<SimplifyMesh>& type);
};

}  // namespace rilobix
