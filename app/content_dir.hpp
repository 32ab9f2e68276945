#pragma once
// Where the game's content (tuning.json, settings.json) is: beside an installed program in its
// data folder (<prefix>/share/riffhouse for <prefix>/bin/riffhouse), else in the checkout it
// was built from.

#include <filesystem>

namespace app {

std::filesystem::path contentDir();
// The compiled language catalogues: "locale" in the installed content folder, else the build's.
std::filesystem::path localeDir();

// The same for a program at `executable`; `installed` is the data folder relative to the
// program's folder, `checkout` the content folder of the sources.
std::filesystem::path contentDirFor(const std::filesystem::path& executable,
                                    const std::filesystem::path& installed,
                                    const std::filesystem::path& checkout);

} // namespace app
