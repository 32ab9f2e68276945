#pragma once
// Reads a whole file given from outside (tuning, settings, script) into memory, refusing what
// cannot be one: a folder, an unreadable file, or one larger than the reader can take.

#include <cstddef>
#include <stdexcept>
#include <string>

namespace platform {

// what() is "PATH: what", e.g. "PATH: is a folder, not a file".
class InputFileError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// `kind` names the file in the message ("tuning file").
std::string readInputFile(const std::string& path, std::size_t mostBytes, const char* kind);

} // namespace platform
