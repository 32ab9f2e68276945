/*
 * Looks up a control by name, tells whether a press on it would land, and describes it as JSON. A
 * null from findControl may go straight into pressRefusal, which reports it; describeControl takes
 * a reference and needs an object that was found.
 */
#include "app/controls.hpp"

#include "app/script.hpp"

namespace app {
namespace {

engine::Text* firstText(engine::Object& o) {
    // Depth first: the object's own text wins, then each child's whole subtree in order.
    if (auto* t = o.get<engine::Text>()) return t;
    for (engine::Object* c : o.children())
        if (auto* t = firstText(*c)) return t;
    return nullptr;
}

} // namespace

engine::Object* findControl(engine::Scene& scene, const std::string& name) {
    engine::Object* any = nullptr;
    for (engine::Object* o : scene.objects()) {
        if (o->name() != name || o->markedForDestruction()) continue;
        if (o->get<engine::Button>()) return o;
        // Remembers the first namesake without a button but searches on, as a later one may carry
        // a button.
        if (!any) any = o;
    }
    return any;
}

// The order matters: null is ruled out before the control is used, and a missing button before it
// is dereferenced.
std::string pressRefusal(engine::Scene& scene, engine::Object* control, const std::string& name) {
    if (!control) return "no control named " + shown(name);
    auto* button = control->get<engine::Button>();
    if (!button) return shown(name) + " is not a button";
    if (!control->activeInHierarchy()) return "control \"" + name + "\" is hidden";
    if (!engine::Scene::pressable(*button)) return "control \"" + name + "\" is not interactable";
    const engine::Rect r = control->worldRect();
    // A rectangle at (100, 200) of 50 by 40 is probed at (125, 220). One without area has no
    // centre to probe and skips this test.
    if (r.w > 0 && r.h > 0 && scene.hitTest({r.x + r.w / 2, r.y + r.h / 2}) != button)
        return "control \"" + name + "\" is covered at its centre";
    return {};
}

nlohmann::json describeControl(engine::Object& control) {
    const auto* button = control.get<engine::Button>();
    const engine::Text* text = firstText(control);
    const engine::Rect r = control.worldRect();
    return {{"name", control.name()},
            {"active", control.activeInHierarchy()},
            {"interactable", button ? engine::Scene::pressable(*button) : false},
            {"focused", button && control.scene().focused() == button},
            {"text", text ? text->text : ""},
            {"centre", {r.x + r.w / 2, r.y + r.h / 2}}};
}

} // namespace app
