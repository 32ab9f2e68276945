#pragma once
// Destroys scene objects handed over by a DestroyData request.

#include "platform/ecs.hpp"

namespace core {

class DestroySystem final : public ecs::IRunSystem {
public:
    void run(ecs::Systems& systems) override;
};

} // namespace core
