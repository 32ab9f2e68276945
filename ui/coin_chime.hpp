#pragma once
// On a flying coin: the coin sound plays as the coin reaches the cash label (its flight ends
// there and it is destroyed), at most a few times a second however many coins land.

#include "platform/engine.hpp"

#include <string>

namespace game {

class AudioHandler;

class CoinChime : public engine::Component {
public:
    static constexpr float kMinGap = 0.22f; // seconds between two chimes

    engine::Ref<AudioHandler> sound;
    std::string clip;

    void onDisable() override;
};

// Makes every copy of the coin template chime on arrival.
engine::Template chimingCoin(engine::Template coin, AudioHandler& sound, std::string clip);

} // namespace game
