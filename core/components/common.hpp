#pragma once
// Shared by every component: the empty marker, weak references to scene objects and
// controls (they read as null once the object is gone), delayed requests and the tags every
// area tests. Components are plain records.

#include "platform/ecs.hpp"
#include "platform/engine.hpp"

#include <functional>
#include <optional>

namespace core {

using engine::Ref;
using ObjectRef = engine::Ref<engine::Object>;
using Callback = std::function<void()>;

// The empty marker shared by every component.
struct iData {};

struct DestroyData : iData {
    ObjectRef go;
    int entity = 0;
};

// A request of type T held back for `delay` seconds; without a component it is a plain
// countdown whose presence other systems test.
template <class T> struct Timer : iData {
    float delay = 0;
    std::optional<T> component;
};

struct ActiveTag : iData {};
struct ReadyTag : iData {};

} // namespace core
