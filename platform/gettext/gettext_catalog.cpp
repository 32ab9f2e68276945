#include "platform/gettext/gettext_catalog.hpp"

#include <algorithm>
#include <clocale>
#include <cstdlib>
#include <libintl.h>
#include <mutex>
#include <system_error>

#ifndef __EMSCRIPTEN__
// glibc's count of catalogue changes: raised, it drops the translations it has looked up.
extern "C" int _nl_msg_cat_cntr; // NOLINT(bugprone-reserved-identifier)
#endif

namespace platform {
namespace {

constexpr const char* kDomain = "riffhouse";

// glibc reads a catalogue in the language of LANGUAGE once the messages' locale is not "C",
// and C.UTF-8 is there on every glibc system. musl takes the language from the name of the
// messages' locale, which it accepts whatever it is.
void chooseLanguage(const std::string& language) {
#ifdef __EMSCRIPTEN__
    std::setlocale(LC_MESSAGES, language == "en" ? "C" : language.c_str());
#else
    static std::once_flag once;
    std::call_once(once, [] { std::setlocale(LC_MESSAGES, "C.UTF-8"); });
    setenv("LANGUAGE", language.c_str(), 1);
    ++_nl_msg_cat_cntr;
#endif
}

} // namespace

GettextCatalog::GettextCatalog(const std::filesystem::path& folder) {
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        const std::string code = entry.path().filename().string();
        if (isLanguageCode(code) && code != "en" &&
            std::filesystem::is_regular_file(entry.path() / "LC_MESSAGES" / "riffhouse.mo", error))
            languages_.push_back(code);
    }
    std::sort(languages_.begin(), languages_.end());
    bindtextdomain(kDomain, folder.string().c_str());
    bind_textdomain_codeset(kDomain, "UTF-8");
}

void GettextCatalog::use(const std::string& language) {
    const bool known =
        std::find(languages_.begin(), languages_.end(), language) != languages_.end();
    chooseLanguage(known ? language : "en");
}

std::string GettextCatalog::text(const std::string& context, const std::string& message) const {
    if (context.empty()) return dgettext(kDomain, message.c_str());
    // A message with a context is kept under "CONTEXT\004MESSAGE" (gettext's pgettext).
    const std::string key = context + '\004' + message;
    const char* found = dgettext(kDomain, key.c_str());
    return found == key.c_str() ? message : std::string(found);
}

std::string GettextCatalog::plural(const std::string& one, const std::string& many,
                                   unsigned long n) const {
    return dngettext(kDomain, one.c_str(), many.c_str(), n);
}

} // namespace platform
