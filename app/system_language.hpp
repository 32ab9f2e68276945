#pragma once
// The language of the system's locale, as gettext programs take it: the first of LANGUAGE's
// list ("de:en"), else LC_ALL, LC_MESSAGES, LANG; a locale "de_AT.UTF-8" asks for "de_AT",
// then "de". The first one asked for that there is wins; "C", "POSIX" and nothing are English.

#include <functional>
#include <string>
#include <vector>

namespace app {

// `environment` reads a variable (null when unset).
std::string systemLanguage(const std::vector<std::string>& available,
                           const std::function<const char*(const char*)>& environment);
std::string systemLanguage(const std::vector<std::string>& available);

} // namespace app
