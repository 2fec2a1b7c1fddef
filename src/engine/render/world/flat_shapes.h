#pragma once

#include <memory>
#include <vector>

#include "engine/render/world/drawable.h"

// Flat, unlit things in the world. `material.color` tints each.
namespace rilobix {

class Triangles;

// The triangles that every sprite, and every round end and corner of a line, are drawn with.
struct SharedShapes {
  SharedShapes();

  std::shared_ptr<const Triangles> quad;
  std::shared_ptr<const Triangles> blob;
};

// A picture about its object's origin, facing +z.
class SpriteRenderer final : public Drawable {
 public:
  static void describe(Type<SpriteRenderer>& type);
  SpriteRenderer() { material = kFlatMaterial; }

  // Without one nothing is drawn.
  std::shared_ptr<const Texture> sprite;
  // How many of the picture's own units make one unit of the world.
  float pixels_per_unit = 100;

  // In the object's space.
  Vec2 size() const;

  void collect(std::vector<WorldItem>& items) override;
};

// A line with round ends and corners through points of the world, facing +z.
class LineRenderer final : public Drawable {
 public:
  static void describe(Type<LineRenderer>& type);
  LineRenderer() { material = kFlatMaterial; }

  std::vector<Vec3> points;
  float width = 0.1f;

  void collect(std::vector<WorldItem>& items) override;

 private:
  std::shared_ptr<const Triangles> triangles_;
  std::vector<Vec3> built_points_;
  float built_width_ = 0;
};

// A soft round shadow on the ground under its object's origin.
class BlobShadow final : public Drawable {
 public:
  static void describe(Type<BlobShadow>& type);
  BlobShadow();

  float radius = 0.5f;

  void collect(std::vector<WorldItem>& items) override;

 private:
  void on_start() override;

  // Nothing is drawn above it, as when a character's model could not be read.
  bool casts_nothing_ = false;
};

}  // namespace rilobix
