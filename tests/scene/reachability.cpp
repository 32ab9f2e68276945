/*
 * Probes a scene at control centres and compares rectangles, turning what it finds into lines of
 * text for a test to print. The control checks and the nearest-control search share one path:
 * shownControls picks the buttons, then reachFault hit-tests each and looks for panels drawn over
 * it. The stage and band checks compare world rectangles without hit tests. No state is kept
 * between calls, so a result holds only for the scene as it stood at the call.
 */
#include "tests/scene/reachability.hpp"

#include <algorithm>
#include <cmath>
#include <optional>
#include <set>

namespace testing_support {
namespace {

using engine::Button;
using engine::Object;
using engine::Rect;
using engine::Vec2;

// An object counts as within itself, which lets reachFault skip the control and its own children
// in one test.
bool within(const Object& o, const Object& ancestor) {
    for (const Object* p = &o; p; p = p->parent())
        if (p == &ancestor) return true;
    return false;
}

const Object& rootOf(const Object& o) {
    const Object* r = &o;
    while (r->parent())
        r = r->parent();
    return *r;
}

// The parent's name goes in front because an object's own name may repeat across the scene.
std::string path(const Object& o) {
    return o.parent() ? o.parent()->name() + "/" + o.name() : o.name();
}

// How opaque an object draws: its own alpha times that of the canvas groups above it.
float drawnAlpha(const Object& o, float alpha) {
    for (const Object* p = &o; p; p = p->parent())
        if (const auto* group = p->get<engine::CanvasGroup>()) alpha *= group->alpha;
    return alpha;
}

// A plain coloured rectangle that shows.
bool drawnPanel(const Object& o) {
    const auto* image = o.get<engine::Image>();
    // Nearly clear panels hide nothing: a colour alpha of 0.5 under a group at 0.08 draws at 0.04
    // and is passed over.
    return image && image->enabled && image->sprite.empty() &&
           drawnAlpha(o, image->color.a) > 0.05f;
}

// Only the width counts, with half a unit of slack on each side for rounding; the height may be
// anything.
bool screenWide(const Rect& r) {
    return r.x <= 0.5f && r.x + r.w >= engine::kCanvasWidth - 0.5f;
}

bool onScreen(Vec2 p) {
    return p.x >= 0 && p.x <= engine::kCanvasWidth && p.y >= 0 && p.y <= engine::kCanvasHeight;
}

// Strict comparisons let boxes touch: one spanning x 0 to 10 and another 10 to 20 do not overlap.
bool overlap(const Rect& a, const Rect& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

// The window or backdrop as wide as the screen that the object is part of; null when none.
const Object* windowOf(const Object* o) {
    for (; o; o = o->parent())
        if (drawnPanel(*o) && screenWide(o->worldRect())) return o;
    return nullptr;
}

// The search starts at the object itself, so a label or picture inside a button leads to that
// button.
const Button* ownerButton(const Object* o) {
    for (; o; o = o->parent())
        if (const auto* b = o->get<Button>(); b && b->enabled) return b;
    return nullptr;
}

std::vector<const Button*> shownControls(const std::vector<Object*>& order) {
    std::vector<const Button*> controls;
    for (const Object* o : order)
        if (const auto* b = o->get<Button>(); b && engine::Scene::pressable(*b))
            controls.push_back(b);
    return controls;
}

// Why the pointer cannot press the control at its centre, if it cannot.
std::optional<std::string> reachFault(const engine::Scene& scene, const std::vector<Object*>& order,
                                      const Button& button) {
    const Object& control = button.object();
    const Rect r = control.worldRect();
    // An empty rectangle is refused first, since its centre would say nothing about a press.
    if (r.w <= 0 || r.h <= 0) return "has no size";
    const Vec2 p = centre(r);
    if (!onScreen(p)) return "its centre is off the screen";
    // No fault here does not always mean pressable: a control outside the window that took the
    // press is put away on purpose and passes. A control inside that same window gets no such
    // excuse. When nothing was hit, top is null and both lookups return null, leaving the last
    // message.
    if (scene.hitTest(p) != &button) {
        const Object* top = scene.hitTarget(p);
        if (const Object* window = windowOf(top); window && !within(control, *window))
            return std::nullopt;
        if (const Button* owner = ownerButton(top)) return "is under " + owner->object().name();
        return "is under " + (top ? path(*top) : std::string("nothing that takes presses"));
    }
    // Panels that let presses through but are drawn over it hide it.
    const auto at = std::find(order.begin(), order.end(), &control);
    // Later entries in the list are taken as drawn on top, so the scan runs from the control to
    // the end.
    for (auto it = at; it != order.end(); ++it) {
        const Object& o = **it;
        if (within(o, control) || !o.activeInHierarchy() || !drawnPanel(o)) continue;
        if (o.worldRect().contains(p)) return "is drawn over by " + path(o);
    }
    return std::nullopt;
}

// Pictures with a sprite are left out unless they carry an enabled button.
bool screenElement(const Object& o) {
    if (drawnPanel(o)) return true;
    if (const auto* b = o.get<Button>(); b && b->enabled) return true;
    const auto* t = o.get<engine::Text>();
    return t && t->enabled && !t->text.empty();
}

} // namespace

engine::Vec2 centre(const engine::Rect& r) {
    return {r.x + r.w / 2, r.y + r.h / 2};
}

std::vector<std::string> unreachableControls(const engine::Scene& scene) {
    const std::vector<Object*> order = scene.objects();
    std::vector<std::string> faults;
    for (const Button* b : shownControls(order))
        if (auto why = reachFault(scene, order, *b))
            faults.push_back(b->object().name() + " " + *why);
    return faults;
}

std::vector<std::string> focusFaults(const engine::Scene& scene) {
    const std::vector<Object*> order = scene.objects();
    const std::vector<engine::Button*> ring = scene.focusOrder();
    std::vector<std::string> faults;
    for (const Button* b : ring) {
        // The hit test comes first because reachFault stays silent about controls put away under a
        // window, yet the focus must not stop there.
        if (scene.hitTest(centre(b->object().worldRect())) != b)
            faults.push_back("the focus stops at covered " + b->object().name());
        else if (auto why = reachFault(scene, order, *b))
            faults.push_back("the focus stops at " + b->object().name() + ", which " + *why);
    }
    // Controls that are covered or faulty are left out here, so the ring is not blamed for
    // skipping them.
    for (const Button* b : shownControls(order))
        if (scene.hitTest(centre(b->object().worldRect())) == b && !reachFault(scene, order, *b) &&
            std::find(ring.begin(), ring.end(), b) == ring.end())
            faults.push_back("the focus never reaches " + b->object().name());
    return faults;
}

std::vector<std::string> coveredStagePieces(const engine::Scene& scene,
                                            const std::vector<const engine::Object*>& pieces) {
    // Whole trees are excluded by root, so anything sharing a root with a piece is never taken for
    // a screen element.
    std::set<const Object*> stageRoots;
    for (const Object* piece : pieces)
        stageRoots.insert(&rootOf(*piece));
    // A window as wide as the screen covers the stage on purpose, with all it holds.
    std::vector<const Object*> screen, windows;
    for (const Object* o : scene.objects()) {
        if (stageRoots.count(&rootOf(*o)) || !o->activeInHierarchy() || !screenElement(*o))
            continue;
        if (const Object* window = windowOf(o))
            windows.push_back(window);
        else
            screen.push_back(o);
    }

    // A set, because a button's panel and label can both overlap a piece and both resolve to the
    // same button, giving one line instead of two.
    std::set<std::string> faults;
    for (const Object* piece : pieces) {
        if (!piece->activeInHierarchy()) continue;
        const Rect r = piece->worldRect();
        // Under a dimmer the stage is put away, with whatever tips lie above it.
        if (std::any_of(windows.begin(), windows.end(),
                        [&](const Object* w) { return w->worldRect().contains(centre(r)); }))
            continue;
        for (const Object* o : screen) {
            if (!overlap(r, o->worldRect())) continue;
            const Button* owner = ownerButton(o);
            faults.insert(path(*piece) + " is under " + path(owner ? owner->object() : *o));
        }
    }
    return {faults.begin(), faults.end()};
}

namespace {

void addDrawn(const Object& o, std::optional<Rect>& box) {
    // Checking the object's own flag is enough: the caller has checked the figure's ancestors, and
    // an inactive child ends the descent.
    if (!o.activeSelf()) return;
    const auto* image = o.get<engine::Image>();
    if (image && image->enabled &&
        (!image->sprite.empty() || drawnAlpha(o, image->color.a) > 0.05f)) {
        const Rect r = o.worldRect();
        box = box ? box->united(r) : r;
    }
    for (const Object* c : o.children())
        addDrawn(*c, box);
}

// The casts drop fractions, so a left edge at -0.4 prints as 0 even though the figure is reported
// as leaving the picture.
std::string describe(const Rect& r) {
    return "(" + std::to_string(static_cast<int>(r.x)) + ", " +
           std::to_string(static_cast<int>(r.y)) + ") to (" +
           std::to_string(static_cast<int>(r.x + r.w)) + ", " +
           std::to_string(static_cast<int>(r.y + r.h)) + ")";
}

} // namespace

std::vector<std::string> crowdedFigures(const std::vector<const engine::Object*>& figures) {
    std::vector<std::pair<const Object*, Rect>> drawn;
    for (const Object* f : figures) {
        if (!f->activeInHierarchy()) continue;
        std::optional<Rect> box;
        addDrawn(*f, box);
        // A figure that draws nothing has no box and takes no part in the checks.
        if (box) drawn.emplace_back(f, *box);
    }
    std::vector<std::string> faults;
    for (std::size_t i = 0; i < drawn.size(); ++i) {
        const auto& [figure, r] = drawn[i];
        // Two opposite corners suffice, as a rectangle with both on the screen lies wholly on it.
        if (!onScreen({r.x, r.y}) || !onScreen({r.x + r.w, r.y + r.h}))
            faults.push_back(figure->name() + " leaves the picture: " + describe(r));
        // Starting past i reports each pair once and never sets a figure against itself.
        for (std::size_t j = i + 1; j < drawn.size(); ++j)
            if (overlap(r, drawn[j].second))
                faults.push_back(figure->name() + " " + describe(r) + " overlaps " +
                                 drawn[j].first->name() + " " + describe(drawn[j].second));
    }
    return faults;
}

const engine::Object* nearestControl(const engine::Scene& scene, engine::Vec2 point) {
    const std::vector<Object*> order = scene.objects();
    const Object* nearest = nullptr;
    float best = 0;
    for (const Button* b : shownControls(order)) {
        if (reachFault(scene, order, *b)) continue;
        const Rect r = b->object().worldRect();
        // Each axis gives the gap to the box, or 0 within its span. For a box from x 100 to 150
        // and a point at 170, dx is max(-70, 0, 20) = 20; with dy 15 the distance is 25.
        const float dx = std::max({r.x - point.x, 0.0f, point.x - (r.x + r.w)});
        const float dy = std::max({r.y - point.y, 0.0f, point.y - (r.y + r.h)});
        const float d = std::hypot(dx, dy);
        // The first candidate is taken whatever its distance; on a tie the earlier one in the
        // scene's order stays.
        if (!nearest || d < best) {
            nearest = &b->object();
            best = d;
        }
    }
    return nearest;
}

} // namespace testing_support
