// The browser's C library reads a message catalogue through its internal __map_file, whose
// emscripten build takes the size of a file as 0 and hands back (void*)-1 as a mapping, so the
// first lookup reads outside memory. This one maps the file as the C library means to; the
// linker takes it instead of the library's.

#include <cstddef>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

extern "C" const unsigned char* __map_file(const char* path, std::size_t* size) {
    const int fd = open(path, O_RDONLY | O_CLOEXEC);
    if (fd < 0) return nullptr;
    struct stat st {};
    void* map = MAP_FAILED;
    if (fstat(fd, &st) == 0 && st.st_size > 0) {
        *size = static_cast<std::size_t>(st.st_size);
        map = mmap(nullptr, *size, PROT_READ, MAP_PRIVATE, fd, 0);
    }
    close(fd);
    return map == MAP_FAILED ? nullptr : static_cast<const unsigned char*>(map);
}
