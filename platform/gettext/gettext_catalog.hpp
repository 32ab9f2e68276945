#pragma once
// The catalogues are GNU gettext's compiled .mo files, one per language, in the standard
// layout under one folder: FOLDER/LANGUAGE/LC_MESSAGES/riffhouse.mo. The C library reads them
// (glibc natively, musl in the browser) with their plural rules.
//
// The C library's choice of language is the process's, so one catalogue is in use at a time;
// every game of the process shares it, and the last use() holds. On glibc use() sets LANGUAGE:
// read the system's language before the first.

#include "platform/catalog.hpp"

#include <filesystem>

namespace platform {

class GettextCatalog final : public Catalog {
public:
    explicit GettextCatalog(const std::filesystem::path& folder);

    std::vector<std::string> languages() const override { return languages_; }
    void use(const std::string& language) override;
    std::string text(const std::string& context, const std::string& message) const override;
    std::string plural(const std::string& one, const std::string& many,
                       unsigned long n) const override;

private:
    std::vector<std::string> languages_;
};

} // namespace platform
