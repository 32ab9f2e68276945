// The script parser on arbitrary bytes: it either accepts every line or refuses the first bad
// one with a ScriptError naming the file and a line that exists.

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
        for (const app::ScriptLine& line : app::parseScript(text, "f.script")) {
            fuzz_checks::require(line.number >= 1 && line.number <= lines && !line.verb.empty(),
                                 "a parsed line out of the text");
        }
    } catch (const app::ScriptError& error) {
        fuzz_checks::require(error.line() >= 1 && error.line() <= lines,
                             "a script error on a line the text does not have");
        fuzz_checks::require(std::string_view(error.what()).substr(0, 9) == "f.script:",
                             "a script error without its file");
    }
    return 0;
}
