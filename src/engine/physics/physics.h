#pragma once

#include <memory>
#include <utility>
#include <vector>

#include "engine/base/math.h"
#include "engine/scene/ref.h"

namespace rilobix {

class ContactCollider;

// Moves the bodies and raises the triggers. It is tuned for what a canvas holds, whose world units are
// pixels: contacts are exact to about one unit.
class Physics {
 public:
  Physics();
  ~Physics();

  // World units a second squared. It is kept from one scene to the next.
  Vec2 gravity{0, -9.81f};

  void run_frame();
  // So that a collider which comes back inside a trigger enters it anew.
  void forget_overlaps(const ContactCollider& collider);

 private:
  class Simulation;
  using Overlap = std::pair<Ref<ContactCollider>, Ref<ContactCollider>>;

  std::unique_ptr<Simulation> simulation_;
  std::vector<Overlap> overlaps_;
};

Physics& physics();

}  // namespace rilobix
