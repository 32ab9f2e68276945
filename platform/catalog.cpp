/*
 * Checks a language code's shape by counting its leading lower-case letters, then accepting either
 * nothing more or an exact three-character suffix.
 */
#include "platform/catalog.hpp"

namespace platform {
namespace {

bool lower(char c) {
    return c >= 'a' && c <= 'z';
}
bool upperOrDigit(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

} // namespace

bool isLanguageCode(const std::string& code) {
    std::size_t letters = 0;
    while (letters < code.size() && lower(code[letters]))
        ++letters;
    if (letters < 2 || letters > 3) return false;
    if (letters == code.size()) return true;
    // For "pt_BR", letters is 2 and the size 5; testing the size first keeps the indexing in
    // range.
    return code.size() == letters + 3 && code[letters] == '_' && upperOrDigit(code[letters + 1]) &&
           upperOrDigit(code[letters + 2]);
}

} // namespace platform
