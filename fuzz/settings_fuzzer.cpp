// The settings loader on arbitrary bytes: it either reads the settings or refuses the text
// with a SettingsError that names the place, and the error never quotes a value whole.
// Settings hold the secrets of the game's accounts; a message may show at most the masked form.

#include "app/settings_loader.hpp"
#include "fuzz/fuzz_checks.hpp"

#include <algorithm>
#include <cctype>
#include <cstddef>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <string_view>

namespace {

// The file name has no letters, so that no value can be found in a message's prefix.
constexpr const char* kFile = "-";

void collect(const nlohmann::json& value, std::set<std::string>& strings,
             std::set<std::string>& keys) {
    if (value.is_string()) strings.insert(value.get<std::string>());
    if (value.is_object()) {
        for (const auto& [key, member] : value.items()) {
            keys.insert(key);
            keys.insert(platform::printable(key)); // as a message shows it: "\r" as "\x0d"
            collect(member, strings, keys);
        }
    }
    if (value.is_array()) {
        for (const auto& element : value)
            collect(element, strings, keys);
    }
}

// Values shaped like an id or key: long enough that their mask hides most of them, letters and
// digits mixed, nothing that the fixed texts of a message could hold by chance.
bool looksLikeASecret(const std::string& value) {
    const auto has = [&](int (*kind)(int)) {
        return std::any_of(value.begin(), value.end(),
                           [&](char c) { return kind(static_cast<unsigned char>(c)) != 0; });
    };
    return value.size() > 8 && has(std::isalpha) && has(std::isdigit) && !has(std::isspace) &&
           value.find('*') == std::string::npos;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::string message;
    try {
        app::parseSettings(text, kFile);
        return 0;
    } catch (const app::SettingsError& error) {
        message = error.what();
    }
    fuzz_checks::require(fuzz_checks::namesAPlace(message, kFile),
                         "a settings error without its place");
    fuzz_checks::require(fuzz_checks::safeToPrint(message),
                         "a settings error that is not safe to print");

    const nlohmann::json root = nlohmann::json::parse(text, nullptr, false);
    if (root.is_discarded()) return 0;
    std::set<std::string> strings;
    std::set<std::string> keys; // an unknown key is named in its error; keys are no secrets
    collect(root, strings, keys);
    for (const std::string& value : strings) {
        const bool inAKey = std::any_of(keys.begin(), keys.end(), [&](const std::string& key) {
            return key.find(value) != std::string::npos;
        });
        if (looksLikeASecret(value) && !inAKey)
            fuzz_checks::require(message.find(value) == std::string::npos,
                                 "a settings error shows a value whole");
    }
    return 0;
}
