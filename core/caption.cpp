/*
 * Ties a text to the function that composes it, through a Caption on the same object. say() stores
 * the function and what it wrote; sayAgain() runs it again where the text still equals that
 * record.
 */
#include "core/caption.hpp"

#include "core/ecs_startup.hpp"
#include "core/services.hpp"

namespace core {

void say(engine::Text& text, std::function<std::string()> compose) {
    engine::Object& o = text.object();
    // An object has one caption: a later say() replaces the function of an earlier one.
    Caption* caption = o.get<Caption>();
    if (!caption) caption = &o.add<Caption>();
    caption->compose = std::move(compose);
    text.text = caption->written = caption->compose();
}

void sayWords(engine::Text& text, std::string english) {
    engine::Scene& scene = text.object().scene();
    // Looks up translate at each composing, so a later change of it counts; the scene must outlive
    // the caption.
    say(text, [&scene, english = std::move(english)] {
        return scene.translate ? scene.translate(english) : english;
    });
}

const Language& languageOf(const engine::Scene& scene) {
    static const Language english;
    // The entry object is one of the few roots: no walk of the whole tree.
    for (const engine::Object* root : scene.roots()) {
        if (root->name() != "EcsStartup") continue;
        const auto* entry = root->get<EcsStartup>();
        if (entry && entry->services) return entry->services->language;
    }
    return english;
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
