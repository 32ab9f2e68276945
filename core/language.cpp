/*
 * Looks messages up in the catalogue when one is set and otherwise returns the English words
 * passed in; values are filled in after the lookup.
 */
#include "core/language.hpp"

#include <algorithm>

namespace core {

std::vector<std::string> Language::available() const {
    std::vector<std::string> codes{"en"};
    if (catalog_) {
        const std::vector<std::string> more = catalog_->languages();
        codes.insert(codes.end(), more.begin(), more.end());
    }
    return codes;
}

void Language::use(const std::string& code) {
    const std::vector<std::string> codes = available();
    // An unlisted code becomes "en" before the catalogue is told, so both sides agree on the
    // language.
    code_ = std::find(codes.begin(), codes.end(), code) != codes.end() ? code : "en";
    if (catalog_) catalog_->use(code_);
}

std::string Language::tr(const std::string& message) const {
    return catalog_ ? catalog_->text("", message) : message;
}

std::string Language::trc(const std::string& context, const std::string& message) const {
    return catalog_ ? catalog_->text(context, message) : message;
}

std::string Language::trn(const std::string& one, const std::string& many, long long n) const {
    // The sign is dropped before the plural is chosen, so -1 counts as 1.
    const unsigned long count = static_cast<unsigned long>(n < 0 ? -n : n);
    if (catalog_) return catalog_->plural(one, many, count);
    return count == 1 ? one : many;
}

std::string Language::name() const {
    return trc("the language's own name", "English");
}

std::string Language::decimalSeparator() const {
    return trc("decimal separator", ".");
}

std::string Language::fill(const std::string& translated, const std::string& english,
                           fmt::format_args values) {
    try {
        return fmt::vformat(translated, values);
    } catch (const fmt::format_error&) {
        // Reached when the translation asks for a place the values lack, such as "{2}" with two
        // values; if the English fails too, the exception goes to the caller.
        return fmt::vformat(english, values);
    }
}

} // namespace core
