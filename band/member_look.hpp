#pragma once
// How a member looks on stage beside what it wears: while the band page shows every member,
// those not in the band stand as dimmed silhouettes; one who joins walks on from the nearer
// wing. The band page's entry of the member says whether it is in the band.

#include "band/player_button.hpp"
#include "platform/engine.hpp"

#include <optional>

namespace game {

class MemberLook : public engine::Component {
public:
    engine::Ref<PlayerButton> entry;
    engine::Ref<engine::CanvasGroup> group; // tints the whole figure
    engine::Ref<engine::Animation> walkOn;

    void update() override;

private:
    std::optional<bool> hired_; // as last seen; a member hired at the start walks nowhere
};

} // namespace game
