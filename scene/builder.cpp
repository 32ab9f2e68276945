/*
 * Lays out scene objects through one path: the visual helpers call node, which creates and places
 * an object, then add their component and return it for the caller to adjust further. A Builder
 * keeps nothing but a pointer to a scene it does not own, so the scene must outlive it. Presses
 * are attached separately through bind, which also keeps the readable list of operations in
 * ControlInfo.
 */
#include "scene/builder.hpp"

#include "core/caption.hpp"

#include <algorithm>
#include <cctype>

namespace game {
namespace {

// Taken off both sides of a caption: a button 240 wide leaves 228 for its text, and one narrower
// than 12 gets a width of 0 instead of a negative one.
constexpr float kCaptionInset = 6;

} // namespace

engine::Object& Builder::node(const std::string& name, engine::Object* parent, engine::Vec2 pos,
                              engine::Vec2 size) const {
    engine::Object& o = scene_->create(name, parent);
    o.transform().localPosition = {pos.x, pos.y, 0};
    o.transform().size = size;
    return o;
}

engine::Image& Builder::panel(const std::string& name, engine::Object& parent, engine::Vec2 pos,
                              engine::Vec2 size, engine::Color color, bool raycast) const {
    engine::Image& image = node(name, &parent, pos, size).add<engine::Image>();
    image.color = color;
    image.raycastTarget = raycast;
    return image;
}

engine::Image& Builder::picture(const std::string& name, engine::Object& parent, engine::Vec2 pos,
                                engine::Vec2 size, const engine::Sprite& sprite) const {
    engine::Image& image = node(name, &parent, pos, size).add<engine::Image>();
    image.sprite = sprite;
    image.raycastTarget = false;
    return image;
}

engine::Text& Builder::label(const std::string& name, engine::Object& parent, engine::Vec2 pos,
                             engine::Vec2 size, const std::string& text, float fontSize,
                             engine::Align align, engine::Color color) const {
    engine::Text& t = node(name, &parent, pos, size).add<engine::Text>();
    // Text with at least one letter goes through core::sayWords, while prices, signs and empty
    // strings are stored as they are: "INVITE" takes the first path, "+1" the second. The cast is
    // needed because isalpha is undefined for negative char values, which the bytes of an emoji
    // can be.
    if (std::any_of(text.begin(), text.end(),
                    [](char c) { return std::isalpha(static_cast<unsigned char>(c)); })) {
        core::sayWords(t, text);
    } else {
        t.text = text;
    }
    t.fontSize = fontSize;
    t.align = align;
    t.color = color;
    return t;
}

engine::ParticleSystem& Builder::confetti(engine::Object& parent, engine::Vec2 pos,
                                          const engine::Sprite& sprite) const {
    engine::ParticleSystem& fx =
        node("Confetti", &parent, pos, {60, 20}).add<engine::ParticleSystem>();
    fx.sprite = sprite;
    fx.loop = false;
    fx.duration = 0.5f;
    fx.rate = 36;
    // Launched at 420 against a gravity of 520, a piece going straight up turns after about 0.8,
    // well inside its lifetime of 1.8, so its fall is seen too.
    fx.speed = 420;
    fx.spread = 70;
    fx.gravity = 520;
    fx.lifetime = 1.8f;
    return fx;
}

// The caption child has to keep the name "Label", since the band page finds it by that name to
// make room for a price.
engine::Button& Builder::button(const std::string& name, engine::Object& parent, engine::Vec2 pos,
                                engine::Vec2 size, const std::string& caption, engine::Color color,
                                float fontSize) const {
    engine::Object& o = node(name, &parent, pos, size);
    engine::Image& image = o.add<engine::Image>();
    image.color = color;
    image.cornerRadius = 12;
    engine::Button& b = o.add<engine::Button>();
    // A caption keeps clear of the button's rounded edges (a long price shrinks instead).
    label("Label", o, {0, 0}, {std::max(size.x - 2 * kCaptionInset, 0.0f), size.y}, caption,
          fontSize);
    return b;
}

engine::Slider& Builder::slider(const std::string& name, engine::Object& parent, engine::Vec2 pos,
                                engine::Vec2 size) const {
    return node(name, &parent, pos, size).add<engine::Slider>();
}

void Builder::bind(engine::Button& button, const std::string& operation,
                   std::function<void()> action) {
    engine::Object& o = button.object();
    // The button may already carry a ControlInfo, from an earlier bind or added by hand, and it is
    // reused so that one component describes the whole control.
    auto* info = o.get<ControlInfo>();
    if (!info) info = &o.add<ControlInfo>();
    // Listeners add up rather than replace each other, and the names follow suit: binding "a" and
    // then "b" records "a, b", and a press runs both actions.
    info->operation = info->operation.empty() ? operation : info->operation + ", " + operation;
    button.onClick().add(std::move(action));
}

} // namespace game
