/*
 * Finds the content folder from the running program's own path, read through /proc/self/exe, and
 * falls back to paths fixed at build time. localeDir builds on contentDir.
 */
#include "app/content_dir.hpp"

#include <system_error>

namespace app {

namespace fs = std::filesystem;

fs::path contentDirFor(const fs::path& executable, const fs::path& installed,
                       const fs::path& checkout) {
    std::error_code error;
    if (!executable.empty()) {
        // /opt/bin/game with ../share/x becomes /opt/share/x, by text alone.
        fs::path beside = (executable.parent_path() / installed).lexically_normal();
        // With an error code passed, a failed lookup counts as absent instead of throwing.
        if (fs::exists(beside / "tuning.json", error)) return beside;
    }
    return checkout;
}

fs::path localeDir() {
    std::error_code error;
    const fs::path installed = contentDir() / "locale";
    return fs::is_directory(installed, error) ? installed : fs::path(RIFFHOUSE_LOCALE_DIR);
}

fs::path contentDir() {
    std::error_code error;
    const fs::path self = fs::read_symlink("/proc/self/exe", error);
    // An unreadable link gives an empty path, which selects the checkout.
    return contentDirFor(error ? fs::path() : self, RIFFHOUSE_INSTALLED_CONTENT,
                         RIFFHOUSE_CONTENT_DIR);
}

} // namespace app
