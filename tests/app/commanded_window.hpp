#pragma once
// The game in a window on an Xvfb display, played through commands on its standard input
// (`--window --script -`), on a fresh save and preferences in a folder of the caller's.

#include "tests/app/child_process.hpp"
#include "tests/app/x_desktop.hpp"
#include "tests/app/x_display.hpp"

#include <chrono>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace testing_support {

class CommandedWindow {
public:
    // `audio`: the machine's own sound devices, else SDL's dummy driver.
    CommandedWindow(const Display& display, const std::filesystem::path& dir, bool audio = false)
        : desktop_(display.name()), game_(command(display, dir, audio), inputPipe()),
          id_(desktop_.first(30)) {}
    ~CommandedWindow() {
        game_.closeInput();
        game_.wait();
    }
    CommandedWindow(const CommandedWindow&) = delete;
    CommandedWindow& operator=(const CommandedWindow&) = delete;

    const std::string& id() const { return id_; }
    pid_t pid() const { return game_.pid(); }
    // The answer's first line as JSON (a dump's state, the window's figures), once the
    // command is done; an object without members when none came.
    nlohmann::json ask(const std::string& line) {
        const std::string answer = say(line);
        if (line == "dump") game_.readLine(Child::Clock::now() + std::chrono::seconds(60)); // ok
        const nlohmann::json parsed = nlohmann::json::parse(answer, nullptr, false);
        return parsed.is_object() ? parsed : nlohmann::json::object();
    }
    // The answer's first line as it came; empty when none came.
    std::string say(const std::string& line) {
        game_.send(line + "\n");
        ++sent_;
        return game_.readLine(Child::Clock::now() + std::chrono::seconds(60)).value_or("");
    }
    // Lines sent so far.
    int sent() const { return sent_; }

private:
    static ChildLimits inputPipe() {
        ChildLimits limits;
        limits.input = true;
        return limits;
    }
    static std::vector<std::string> command(const Display& display,
                                            const std::filesystem::path& dir, bool audio) {
        std::vector<std::string> args{"/usr/bin/env", "DISPLAY=" + display.name(),
                                      "ASAN_OPTIONS=halt_on_error=1:detect_leaks=0"};
        if (!audio) args.emplace_back("SDL_AUDIODRIVER=dummy");
        for (const std::string& a :
             {std::string(RIFFHOUSE_BINARY), std::string("--window"), std::string("--script"),
              std::string("-"), std::string("--skip-tutorial"), std::string("--save"),
              (dir / "window.db").string(), std::string("--preferences"),
              (dir / "preferences.json").string()})
            args.push_back(a);
        return args;
    }

    MappedWindows desktop_; // watching before the game starts, so its first map is seen
    Child game_;
    std::string id_;
    int sent_ = 0;
};

} // namespace testing_support
