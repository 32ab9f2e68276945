#pragma once
// The catalogues are GNU gettext's compiled .mo files, one per language, in the standard
// layout under one folder: FOLDER/LANGUAGE/LC_MESSAGES/riffhouse.mo. The C library reads them
// (glibc natively, musl in the browser) with their plural rules.
//
// Each catalogue looks messages up in a messages locale of its own. glibc still takes the
// language from LANGUAGE, which is the process's: there one language is in use at a time, the
// last use() holds, and the system's language must be read before the first.

#include "platform/catalog.hpp"

#include <filesystem>
#include <locale.h>

namespace platform {

class GettextCatalog final : public Catalog {
public:
    explicit GettextCatalog(const std::filesystem::path& folder);
    ~GettextCatalog() override;
    GettextCatalog(const GettextCatalog&) = delete;
    GettextCatalog& operator=(const GettextCatalog&) = delete;

    std::vector<std::string> languages() const override { return languages_; }
    void use(const std::string& language) override;
    std::string text(const std::string& context, const std::string& message) const override;
    std::string plural(const std::string& one, const std::string& many,
                       unsigned long n) const override;

private:
    std::vector<std::string> languages_;
    locale_t messages_ = nullptr; // until the first use(): the process's
};

} // namespace platform
