#include "platform/gettext/gettext_catalog.hpp"

#include <algorithm>
#include <clocale>
#include <cstdlib>
#include <libintl.h>
#include <locale.h>
#include <system_error>

#ifndef __EMSCRIPTEN__
// glibc's count of catalogue changes: raised, it drops the translations it has looked up.
extern "C" int _nl_msg_cat_cntr; // NOLINT(bugprone-reserved-identifier)
#endif

namespace platform {
namespace {

constexpr const char* kDomain = "riffhouse";

// The messages' locale the catalogue reads through: glibc reads a catalogue in the language of
// LANGUAGE once that locale is not "C" (C.UTF-8 is there on every glibc system); musl takes the
// language from the locale's name, which it accepts whatever it is. It is the catalogue's own,
// used only around its lookups, so a library that sets the process's locale changes nothing.
std::string messagesLocale(const std::string& language) {
#ifdef __EMSCRIPTEN__
    return language == "en" ? "C" : language;
#else
    setenv("LANGUAGE", language.c_str(), 1);
    ++_nl_msg_cat_cntr;
    return "C.UTF-8";
#endif
}

// The catalogue's locale for the thread while it looks a message up.
class Using {
public:
    explicit Using(locale_t messages) : before_(messages ? uselocale(messages) : nullptr) {}
    ~Using() {
        if (before_) uselocale(before_);
    }
    Using(const Using&) = delete;
    Using& operator=(const Using&) = delete;

private:
    locale_t before_;
};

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

GettextCatalog::~GettextCatalog() {
    if (messages_) freelocale(messages_);
}

void GettextCatalog::use(const std::string& language) {
    const bool known =
        std::find(languages_.begin(), languages_.end(), language) != languages_.end();
    const std::string name = messagesLocale(known ? language : "en");
    if (locale_t next = newlocale(LC_MESSAGES_MASK, name.c_str(), nullptr)) {
        if (messages_) freelocale(messages_);
        messages_ = next;
    }
}

std::string GettextCatalog::text(const std::string& context, const std::string& message) const {
    const Using messages(messages_);
    if (context.empty()) return dgettext(kDomain, message.c_str());
    // A message with a context is kept under "CONTEXT\004MESSAGE" (gettext's pgettext).
    const std::string key = context + '\004' + message;
    const char* found = dgettext(kDomain, key.c_str());
    return found == key.c_str() ? message : std::string(found);
}

std::string GettextCatalog::plural(const std::string& one, const std::string& many,
                                   unsigned long n) const {
    const Using messages(messages_);
    return dngettext(kDomain, one.c_str(), many.c_str(), n);
}

} // namespace platform
