// The script parser on arbitrary bytes: it either accepts every line or refuses the first bad
// one with a ScriptError naming the file and a line that exists, in one line that is safe to
// print. A script it accepts ends: its frames, counted here as the runner will run them, stay
// within the limit.

#include "app/script.hpp"
#include "fuzz/fuzz_checks.hpp"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto lines = static_cast<int>(std::count(text.begin(), text.end(), '\n')) + 1;
    try {
        float dt = app::kDefaultFrameSeconds;
        double frames = 0;
        for (const app::ScriptLine& line : app::parseScript(text, "f.script")) {
            fuzz_checks::require(line.number >= 1 && line.number <= lines && !line.verb.empty(),
                                 "a parsed line out of the text");
            if (line.verb == "dt") dt = std::stof(line.args[0]);
            if (line.verb == "wait") frames += app::framesToWait(std::stod(line.args[0]), dt);
            if (line.verb == "frames") frames += std::stod(line.args[0]);
            if (line.verb == "press" || line.verb == "tap") frames += 1;
            fuzz_checks::require(dt > 0 && dt <= app::kMostFrameSeconds,
                                 "a frame length out of range");
        }
        fuzz_checks::require(frames <= static_cast<double>(app::kMostScriptFrames),
                             "a script that runs more frames than the limit");
    } catch (const app::ScriptError& error) {
        fuzz_checks::require(error.line() >= 1 && error.line() <= lines,
                             "a script error on a line the text does not have");
        fuzz_checks::require(std::string_view(error.what()).substr(0, 9) == "f.script:",
                             "a script error without its file");
        fuzz_checks::require(fuzz_checks::safeToPrint(error.what()),
                             "a script error that is not safe to print");
    }
    return 0;
}
