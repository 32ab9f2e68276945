#pragma once
// Whether the guided tutorial runs: while it does, ads, the banner and rewarded offers wait.

namespace core {
struct GameData;
}

namespace game {

bool TutorialRunning(const core::GameData& data);

} // namespace game
