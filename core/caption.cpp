#include "core/caption.hpp"

namespace core {

void say(engine::Text& text, std::function<std::string()> compose) {
    engine::Object& o = text.object();
    Caption* caption = o.get<Caption>();
    if (!caption) caption = &o.add<Caption>();
    caption->compose = std::move(compose);
    text.text = caption->written = caption->compose();
}

void sayWords(engine::Text& text, std::string english) {
    engine::Scene& scene = text.object().scene();
    say(text, [&scene, english = std::move(english)] {
        return scene.translate ? scene.translate(english) : english;
    });
}

void sayAgain(engine::Scene& scene) {
    for (engine::Object* o : scene.objects()) {
        Caption* caption = o->get<Caption>();
        engine::Text* text = o->get<engine::Text>();
        if (!caption || !text || !caption->compose || text->text != caption->written) continue;
        text->text = caption->written = caption->compose();
    }
}

} // namespace core
