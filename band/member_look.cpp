#include "band/member_look.hpp"

#include "core/camera_layers.hpp"

namespace game {
namespace {

const engine::Color kSilhouette{0.12f, 0.1f, 0.18f, 0.8f};
const engine::Color kLit{1, 1, 1, 1};

// What the figure draws moves between the stage's band layer and the one only the member's own
// camera sees; its effects and its camera keep theirs.
void standOnStage(engine::Object& o, bool onStage) {
    if (o.layer == core::kBandLayer || o.layer == core::kCandidateLayer)
        o.layer = onStage ? core::kBandLayer : core::kCandidateLayer;
    for (engine::Object* c : o.children())
        standOnStage(*c, onStage);
}

} // namespace

void MemberLooks::lateUpdate() {
    const bool open = !bandPage || bandPage->activeInHierarchy();
    if (!open && !pageWasOpen_) return;
    pageWasOpen_ = open;
    for (Member& m : members) {
        // A member off the stage keeps its look until it is seen again.
        if (!m.figure || !m.figure->activeSelf()) continue;
        const bool hired = m.entry && m.entry->buttonState == core::PlayerButtonState::purchased;
        if (m.hired == hired) continue;
        m.group->tint = hired ? kLit : kSilhouette;
        standOnStage(*m.figure, hired);
        if (hired && m.hired.has_value() && m.walkOn) m.walkOn->play();
        m.hired = hired;
    }
}

} // namespace game
