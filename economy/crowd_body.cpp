/*
 * The slot's child count alone tells whether its member is placed; without an AnimatorLink anim
 * stays unset and the dance calls do nothing.
 */
#include "economy/crowd_body.hpp"

#include "ui/animator_link.hpp"

namespace game {

void CrowdBody::Show(bool isShow) {
    if (!isShow || object().childCount() > 0) return;
    engine::Object& placed = model(object());
    if (auto* link = placed.get<AnimatorLink>()) anim = link->anim;
    PlayIdle();
}

void CrowdBody::PlayIdle() {
    if (anim) anim->setBool("Dance", false);
}

void CrowdBody::PlayDance() {
    if (anim) anim->setBool("Dance", true);
}

} // namespace game
