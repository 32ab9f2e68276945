#pragma once
// The game's window on a test display, clicked and typed at with xdotool in canvas points.

#include "tests/app/x_display.hpp"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <thread>
#include <utility>

namespace testing_support {

using Point = std::pair<float, float>;

// The game's window: canvas points to window points, as the window letterboxes the canvas.
class GameWindow {
public:
    // `id` as the desktop saw it mapped.
    GameWindow(const Display& display, std::string id) : display_(display), id_(std::move(id)) {
        std::istringstream shape(display.xdotool({"getwindowgeometry", "--shell", id_}));
        float w = 0, h = 0;
        for (std::string line; std::getline(shape, line);) {
            if (line.rfind("WIDTH=", 0) == 0) w = std::stof(line.substr(6));
            if (line.rfind("HEIGHT=", 0) == 0) h = std::stof(line.substr(7));
        }
        scale_ = std::min(w / 540.0f, h / 960.0f);
        offset_ = {(w - 540.0f * scale_) / 2, (h - 960.0f * scale_) / 2};
    }
    bool found() const { return !id_.empty(); }
    void moveTo(Point canvas) const {
        display_.xdotool({"mousemove", "--window", id_,
                          std::to_string(std::lround(canvas.first * scale_ + offset_.first)),
                          std::to_string(std::lround(canvas.second * scale_ + offset_.second))});
    }
    void click(Point canvas) const {
        moveTo(canvas);
        display_.xdotool({"click", "1"});
    }
    void press(Point canvas, int heldMs) const {
        moveTo(canvas);
        display_.xdotool({"mousedown", "1"});
        std::this_thread::sleep_for(std::chrono::milliseconds(heldMs));
        display_.xdotool({"mouseup", "1"});
    }
    void key(const std::string& name) const { display_.xdotool({"key", "--window", id_, name}); }

private:
    const Display& display_;
    std::string id_;
    float scale_ = 1;
    Point offset_;
};

// Where a press on each control lands, in canvas pixels, from the lines `show` printed.
inline std::map<std::string, Point> shownCentres(const std::string& shown) {
    std::map<std::string, Point> found;
    std::istringstream lines(shown);
    for (std::string line; std::getline(lines, line);) {
        const auto control = nlohmann::json::parse(line);
        found[control["name"]] = {control["centre"][0], control["centre"][1]};
    }
    return found;
}

} // namespace testing_support
