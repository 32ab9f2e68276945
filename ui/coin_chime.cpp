#include "ui/coin_chime.hpp"

#include "ui/audio_handler.hpp"

namespace game {

void CoinChime::onDisable() {
    // Switched off on the way (a page hid the screen) is no arrival.
    if (object().markedForDestruction() && sound) sound->PlayEffect(clip, kMinGap);
}

engine::Template chimingCoin(engine::Template coin, AudioHandler& sound, std::string clip) {
    return [coin = std::move(coin), sound = engine::Ref<AudioHandler>(sound),
            clip = std::move(clip)](engine::Object& parent) -> engine::Object& {
        engine::Object& copy = coin(parent);
        auto& chime = copy.add<CoinChime>();
        chime.sound = sound;
        chime.clip = clip;
        return copy;
    };
}

} // namespace game
