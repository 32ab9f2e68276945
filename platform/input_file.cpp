#include "platform/input_file.hpp"

#include <filesystem>
#include <fmt/format.h>
#include <fstream>

namespace platform {

std::string readInputFile(const std::string& path, std::size_t mostBytes, const char* kind) {
    std::error_code error;
    if (std::filesystem::is_directory(path, error))
        throw InputFileError(path + ": is a folder, not a file");
    std::ifstream in(path, std::ios::binary);
    if (!in) throw InputFileError(path + ": cannot read the file");
    // Read one byte more than allowed, so that a larger file (or an endless device) is told
    // apart without reading it all.
    std::string text(mostBytes + 1, '\0');
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    if (in.bad()) throw InputFileError(path + ": cannot read the file");
    text.resize(static_cast<std::size_t>(in.gcount()));
    if (text.size() > mostBytes)
        throw InputFileError(fmt::format("{}: is larger than {} bytes, the most a {} may hold",
                                         path, mostBytes, kind));
    return text;
}

} // namespace platform
