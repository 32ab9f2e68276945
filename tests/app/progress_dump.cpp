/*
 * Builds the same Progress structure from two sources, the JSON lines a run printed and the keys
 * of a save store, so that tests can compare them field by field. The printed side skips whatever
 * is not a dump. The stored side needs a new game's Progress, usually from a first dump, for its
 * defaults and its number of members.
 */
#include "tests/app/progress_dump.hpp"

#include <nlohmann/json.hpp>

namespace testing_support {

std::vector<Progress> dumpsIn(const std::string& out) {
    std::vector<Progress> found;
    std::size_t start = 0;
    for (std::size_t end; (end = out.find('\n', start)) != std::string::npos; start = end + 1) {
        // With exceptions turned off, text that is not JSON gives a discarded value, which is no
        // object and is skipped below like any other output.
        const auto dump = nlohmann::json::parse(out.substr(start, end - start), nullptr, false);
        if (!dump.is_object() || !dump.contains("frame")) continue;
        Progress p;
        p.frame = dump["frame"];
        p.itemLevel = dump["locationItemsLevels"].get<std::vector<int32_t>>();
        p.level = dump["levelNumber"];
        p.scene = dump["sceneNumber"];
        p.popularity = dump["popularity"].get<double>();
        p.fans = dump["fans"];
        p.cash = dump["cash"].get<double>();
        for (const auto& member : dump["members"]) {
            p.instrum.push_back(member["instrumLevel"].get<std::vector<int32_t>>());
            p.style.push_back(member["styleLevel"].get<std::vector<int32_t>>());
        }
        found.push_back(std::move(p));
    }
    return found;
}

// `frame` is not stored and stays 0, so it must be left out of a comparison with a dump.
Progress storedProgress(platform::SaveStore& store, const Progress& newGame) {
    Progress p;
    p.itemLevel = store.loadIntArray("itemLevel", newGame.itemLevel);
    p.level = store.loadInt("level", newGame.level);
    p.scene = store.loadInt("scene", newGame.scene);
    p.popularity = store.loadDouble("pop", newGame.popularity);
    p.fans = store.loadCount("funs", newGame.fans);
    p.cash = store.loadDouble("cash", newGame.cash);
    // Members are stored under numbered keys, "inst0" and "stl0" for the first. `newGame.style`
    // must be as long as `newGame.instrum`, since one index serves both.
    for (std::size_t i = 0; i < newGame.instrum.size(); ++i) {
        const std::string id = std::to_string(i);
        p.instrum.push_back(store.loadIntArray("inst" + id, newGame.instrum[i]));
        p.style.push_back(store.loadIntArray("stl" + id, newGame.style[i]));
    }
    return p;
}

} // namespace testing_support
