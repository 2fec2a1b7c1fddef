#pragma once

#include <functional>

#include "engine/scene/tween.h"

namespace rilobix::Extensions {

// Turns to a world rotation in degrees. The object turns back when the tween is killed, and with
// `resetPosition` also when it completes.
Tween RotateIt(Object& target, Vec3 rotation, float duration, bool resetPosition,
               std::function<void()> callback = {});

// Shows the object and shakes it. A shake that is still going on ends first, so the object never drifts.
Tween ShakeIt(Object& target, float duration, float force, std::function<void()> callback = {});

// `position` is in world space.
void ApplyRectToRectTransform(Object& target, Vec2 position, Vec2 size, bool centerElem);

}  // namespace rilobix::Extensions
