#include "band/member_look.hpp"

namespace game {
namespace {

const engine::Color kSilhouette{0.12f, 0.1f, 0.18f, 0.8f};
const engine::Color kLit{1, 1, 1, 1};

} // namespace

void MemberLook::update() {
    const bool hired = entry && entry->buttonState == core::PlayerButtonState::purchased;
    if (hired_ == hired) return;
    group->tint = hired ? kLit : kSilhouette;
    if (hired && hired_.has_value() && walkOn) walkOn->play();
    hired_ = hired;
}

} // namespace game
