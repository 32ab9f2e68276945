/*
 * Marks a whole subtree in one pass; children added later are untouched.
 */
#include "scene/stage_layout.hpp"

namespace game::stage {

void setLayer(engine::Object& root, int layer) {
    root.layer = layer;
    for (engine::Object* child : root.children())
        setLayer(*child, layer);
}

} // namespace game::stage
