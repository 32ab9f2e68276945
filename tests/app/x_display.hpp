#pragma once
// An X server of its own (Xvfb) for the tests that open the game's window, and xdotool on it.

#include "tests/app/child_process.hpp"

#include <stdexcept>
#include <string>
#include <vector>

namespace testing_support {

// An X server of its own on a free display.
class Display {
public:
    Display()
        : server_({"/usr/bin/env", "Xvfb", "-displayfd", "1", "-screen", "0", "1280x1024x24",
                   "-nolisten", "tcp"}) {
        const auto number = server_.readLine(Child::Clock::now() + std::chrono::seconds(20));
        if (number) name_ = ":" + *number;
    }
    const std::string& name() const { return name_; }
    // xdotool on this display; its output. Throws when it fails.
    std::string xdotool(const std::vector<std::string>& args) const {
        std::vector<std::string> command{"/usr/bin/env", "DISPLAY=" + name_, "xdotool"};
        command.insert(command.end(), args.begin(), args.end());
        const Finished run = runChild(command);
        if (run.status != 0) throw std::runtime_error("xdotool failed: " + run.err);
        return run.out;
    }

private:
    Child server_;
    std::string name_;
};

} // namespace testing_support
