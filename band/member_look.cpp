#include "band/member_look.hpp"

namespace game {
namespace {

const engine::Color kSilhouette{0.12f, 0.1f, 0.18f, 0.8f};
const engine::Color kLit{1, 1, 1, 1};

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
        if (hired && m.hired.has_value() && m.walkOn) m.walkOn->play();
        m.hired = hired;
    }
}

} // namespace game
