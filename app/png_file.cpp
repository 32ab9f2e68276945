/*
 * Encodes an SDL surface as PNG into a string through a small SDL stream of its own, then hands
 * the whole string to the file writer, so the disk is not touched until the encoding has
 * succeeded.
 */
#include "app/png_file.hpp"

#include "platform/output_file.hpp"

#include <SDL_image.h>

namespace app {
namespace {

// An SDL stream that appends what it is given to a string.
std::size_t append(SDL_RWops* stream, const void* bytes, std::size_t size, std::size_t count) {
    auto* into = static_cast<std::string*>(stream->hidden.unknown.data1);
    into->append(static_cast<const char*>(bytes), size * count);
    // SDL counts objects of `size` bytes here, not bytes; a number below `count` would read as a
    // short write.
    return count;
}

Sint64 sizeOf(SDL_RWops* stream) {
    return static_cast<Sint64>(static_cast<std::string*>(stream->hidden.unknown.data1)->size());
}

// Only where the writer stands is asked: at the end.
Sint64 seek(SDL_RWops* stream, Sint64 offset, int whence) {
    const Sint64 end = sizeOf(stream);
    if (offset != 0 || (whence != RW_SEEK_CUR && whence != RW_SEEK_END)) return -1;
    return end;
}

} // namespace

bool writePng(SDL_Surface* picture, const std::string& path) {
    std::string png;
    SDL_RWops* stream = SDL_AllocRW();
    if (!stream) return false;
    stream->size = sizeOf;
    stream->seek = seek;
    stream->write = append;
    stream->hidden.unknown.data1 = &png;
    // The 0 tells SDL_image to leave the stream alone, so it is freed by hand below, on failure
    // too.
    const bool encoded = IMG_SavePNG_RW(picture, stream, 0) == 0;
    SDL_FreeRW(stream);
    if (!encoded) return false;
    try {
        platform::writeWholeFile(path, png);
    } catch (const platform::OutputFileError& e) {
        SDL_SetError("%s", e.why().c_str());
        return false;
    }
    return true;
}

} // namespace app
