#pragma once
// Small helpers the scene builder uses to lay out objects and controls on the 540 × 960
// portrait canvas. Positions are the centre of an object relative to its parent's centre,
// in canvas pixels, y down.

#include "platform/engine.hpp"

#include <functional>
#include <string>

namespace game {

// Names the operation a control calls; `--list-controls` prints it beside the control.
class ControlInfo : public engine::Component {
public:
    std::string operation;
};

struct Palette {
    static engine::Color panel() { return engine::Color::rgb(0x1f1d2b, 0.94f); }
    static engine::Color dim() { return engine::Color::rgb(0x000000, 0.6f); }
    static engine::Color button() { return engine::Color::rgb(0xff7a3d); }
    static engine::Color buttonAlt() { return engine::Color::rgb(0x4a90e2); }
    static engine::Color row() { return engine::Color::rgb(0x2e2b3f); }
    static engine::Color text() { return engine::Color::rgb(0xffffff); }
    static engine::Color textDim() { return engine::Color::rgb(0xb8b4cc); }
    static engine::Color gold() { return engine::Color::rgb(0xffd447); }
    static engine::Color shortfall() { return engine::Color::rgb(0xff9a8a); }
};

class Builder {
public:
    explicit Builder(engine::Scene& scene) : scene_(&scene) {}
    engine::Scene& scene() const { return *scene_; }

    // An empty object placed at `pos` with `size`.
    engine::Object& node(const std::string& name, engine::Object* parent, engine::Vec2 pos = {},
                         engine::Vec2 size = {}) const;
    // A coloured rectangle (blocks presses beneath it unless `raycast` is false).
    engine::Image& panel(const std::string& name, engine::Object& parent, engine::Vec2 pos,
                         engine::Vec2 size, engine::Color color, bool raycast = true) const;
    // A picture drawn from an emoji; never blocks presses.
    engine::Image& picture(const std::string& name, engine::Object& parent, engine::Vec2 pos,
                           engine::Vec2 size, const engine::Sprite& sprite) const;
    engine::Text& label(const std::string& name, engine::Object& parent, engine::Vec2 pos,
                        engine::Vec2 size, const std::string& text, float fontSize = 22,
                        engine::Align align = engine::Align::center,
                        engine::Color color = Palette::text()) const;
    // A button: an image with a Button and a child text "Label" holding the caption.
    engine::Button& button(const std::string& name, engine::Object& parent, engine::Vec2 pos,
                           engine::Vec2 size, const std::string& caption,
                           engine::Color color = Palette::button(), float fontSize = 22) const;
    engine::Slider& slider(const std::string& name, engine::Object& parent, engine::Vec2 pos,
                           engine::Vec2 size) const;
    // A burst of confetti at `pos`, up and out, falling back; it plays when asked.
    engine::ParticleSystem& confetti(engine::Object& parent, engine::Vec2 pos,
                                     const engine::Sprite& sprite) const;

    // Adds a press listener and records which operation the control calls.
    static void bind(engine::Button& button, const std::string& operation,
                     std::function<void()> action);

private:
    engine::Scene* scene_;
};

} // namespace game
