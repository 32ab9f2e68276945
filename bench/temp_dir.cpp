/*
 * Makes a uniquely named folder and deletes it on destruction, ignoring errors there.
 */
#include "bench/temp_dir.hpp"

#include <cstdlib>
#include <stdexcept>
#include <string>

namespace bench {

TempDir::TempDir() {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "riffhouse-bench-XXXXXX").string();
    // mkdtemp replaces the X's in place, so `pattern` then holds the real path.
    if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
    path_ = pattern;
}

TempDir::~TempDir() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

} // namespace bench
