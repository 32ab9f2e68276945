/*
 * Drives a group in insertion order, finding each system's init, run and destroy roles by
 * dynamic_cast.
 */
#include "platform/ecs/systems.hpp"

namespace ecs {

Systems::~Systems() {
    if (!destroyed_) destroy();
}

Systems& Systems::add(std::unique_ptr<ISystem> system) {
    if (auto* runner = dynamic_cast<IRunSystem*>(system.get())) runners_.push_back(runner);
    systems_.push_back(std::move(system));
    return *this;
}

void Systems::init() {
    for (auto& s : systems_)
        if (auto* initer = dynamic_cast<IInitSystem*>(s.get())) initer->init(*this);
}

void Systems::run() {
    for (IRunSystem* r : runners_)
        r->run(*this);
}

void Systems::destroy() {
    if (destroyed_) return;
    // Set before the systems are called, so a system that calls destroy() from its own destroy
    // returns at once instead of recursing.
    destroyed_ = true;
    for (auto& s : systems_)
        if (auto* d = dynamic_cast<IDestroySystem*>(s.get())) d->destroy(*this);
    runners_.clear();
    systems_.clear();
}

} // namespace ecs
