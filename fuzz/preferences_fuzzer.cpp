// The preferences reader on arbitrary bytes: it either reads the preferences or refuses the text
// with a PreferencesError, "prefs.json:LINE:COLUMN: what", in one line that is safe to print.
// What it reads is written back as the program saves it, and that text reads back to the same
// preferences: a saved file never turns into one that is moved aside as damaged.

#include "app/preferences_file.hpp"
#include "fuzz/fuzz_checks.hpp"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const std::string file = "prefs.json";
    platform::Preferences read;
    try {
        read = app::parsePreferences(text, file);
    } catch (const app::PreferencesError& error) {
        fuzz_checks::require(fuzz_checks::namesAPlace(error.what(), file),
                             "a preferences error without its place");
        fuzz_checks::require(fuzz_checks::safeToPrint(error.what()),
                             "a preferences error that is not safe to print");
        return 0;
    }
    const std::string saved = app::formatPreferences(read);
    try {
        fuzz_checks::require(app::parsePreferences(saved, file) == read,
                             "saved preferences read back different");
    } catch (const app::PreferencesError& error) {
        std::fprintf(stderr, "%s\n", error.what());
        fuzz_checks::require(false, "saved preferences are refused");
    }
    return 0;
}
