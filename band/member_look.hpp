#pragma once
// How the members look beside what they wear: while the band page shows every member, those
// not in the band appear as dimmed silhouettes in the page's picture of them and nowhere on the
// stage; one who joins walks on from the nearer wing. Each member's entry on the band page says
// whether it is in the band. One behaviour for the whole band, so that a frame looks at eight
// members, not at their parts.

#include "band/player_button.hpp"
#include "platform/engine.hpp"

#include <optional>
#include <vector>

namespace game {

class MemberLooks : public engine::Component {
public:
    struct Member {
        engine::Ref<engine::Object> figure;
        engine::Ref<PlayerButton> entry;
        engine::Ref<engine::CanvasGroup> group; // tints the whole figure
        engine::Ref<engine::Animation> walkOn;
        std::optional<bool> hired; // as last seen; a member hired at the start walks nowhere
    };
    std::vector<Member> members;
    // Members change their look only while this page is open (it shows them all, and hires
    // happen there): the rest of the time a frame looks at nothing else.
    engine::Ref<engine::Object> bandPage;

    // Late, after the systems: a member the band page has just shown is drawn in its look.
    void lateUpdate() override;

private:
    bool pageWasOpen_ = true; // a first look at the start
};

} // namespace game
