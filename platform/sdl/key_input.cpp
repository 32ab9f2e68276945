/*
 * Picks the scene's key by the symbol of the pressed key, with the keypad's digits and Enter
 * counting as the main ones, and gives nothing for other events and keys.
 */
#include "platform/sdl/key_input.hpp"

namespace platform {

std::optional<engine::Key> sceneKey(const SDL_Event& e) {
    using engine::Key;
    // The type is tested first because SDL_Event is a union: `key` has a meaning only for key
    // events.
    if (e.type != SDL_KEYDOWN || e.key.repeat) return std::nullopt;
    switch (e.key.keysym.sym) {
    case SDLK_SPACE:
        return Key::space;
    case SDLK_ESCAPE:
    case SDLK_AC_BACK: // a phone's back key
        return Key::escape;
    case SDLK_TAB:
        // Shift+Tab arrives with the same Tab symbol, so only the modifier tells them apart.
        return (e.key.keysym.mod & KMOD_SHIFT) != 0 ? Key::backTab : Key::tab;
    case SDLK_UP:
        return Key::up;
    case SDLK_DOWN:
        return Key::down;
    case SDLK_LEFT:
        return Key::left;
    case SDLK_RIGHT:
        return Key::right;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
        return Key::enter;
    case SDLK_1:
    case SDLK_KP_1:
        return Key::digit1;
    case SDLK_2:
    case SDLK_KP_2:
        return Key::digit2;
    case SDLK_3:
    case SDLK_KP_3:
        return Key::digit3;
    case SDLK_4:
    case SDLK_KP_4:
        return Key::digit4;
    case SDLK_5:
    case SDLK_KP_5:
        return Key::digit5;
    case SDLK_b:
        return Key::b;
    case SDLK_v:
        return Key::v;
    case SDLK_r:
        return Key::r;
    default:
        return std::nullopt;
    }
}

} // namespace platform
