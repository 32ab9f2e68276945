// The tuning loader on arbitrary bytes: it either builds a tuning or refuses the text with a
// TuningError that names the place, "fuzz.json:LINE:COLUMN: what", in one line that is safe
// to print. Anything else (another exception, a crash, a sanitizer report, an input that takes
// longer than libFuzzer's timeout) is a fault.

#include "core/tuning_loader.hpp"
#include "fuzz/fuzz_checks.hpp"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    try {
        core::parseTuning(text, "fuzz.json");
    } catch (const core::TuningError& error) {
        fuzz_checks::require(fuzz_checks::namesAPlace(error.what(), "fuzz.json"),
                             "a tuning error without its place");
        fuzz_checks::require(fuzz_checks::safeToPrint(error.what()),
                             "a tuning error that is not safe to print");
    }
    return 0;
}
