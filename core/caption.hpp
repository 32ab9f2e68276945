#pragma once
// A text in the player's language that is written again when the language changes: the fixed
// words of the scene builder and every text the game puts together with say(). A text that
// something else wrote since is left as it is.

#include "core/language.hpp"
#include "platform/engine.hpp"

#include <functional>
#include <string>

namespace core {

class Caption : public engine::Component {
public:
    std::function<std::string()> compose;
    std::string written;
};

// Writes `compose()` into `text` now, and again on every change of language. `compose` must
// hold only values and pointers to what outlives the text (the game's Services).
void say(engine::Text& text, std::function<std::string()> compose);
// Fixed words, in the language of the scene's translate().
void sayWords(engine::Text& text, std::string english);
// The language of the game the scene plays; English in a scene without one.
const Language& languageOf(const engine::Scene& scene);
// Every caption of the scene whose text still shows what it wrote, written anew.
void sayAgain(engine::Scene& scene);

} // namespace core
