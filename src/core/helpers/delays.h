#pragma once

#include <functional>
#include <memory>

#include "engine/scene/component.h"

namespace rilobix {

class SceneLoad;

// These waits count real time, so they go on during a pause.
namespace Extensions {

// Cut to whole milliseconds; less than one is over at once.
Wait Delay(double seconds);

Wait GetAwaiter(std::shared_ptr<SceneLoad> load);

// The action runs even when whoever asked is gone by then, so it captures Refs and never `this`. To tie it
// to a component, start `run_after` as a task of that component.
void Invoke(std::function<void()> action, double delay);
Task run_after(std::function<void()> action, double delay);

// Waits and acts, for as long as the condition holds after acting; then calls back.
Task InvokeRepeatingWhileConditionAsync(std::function<void()> action, double rate,
                                        std::function<bool()> Condition, std::function<void()> Callback = {});

}  // namespace Extensions
}  // namespace rilobix
