#pragma once
// Put in front of every source of the browser build (cmake/web_libraries.cmake): what the
// game uses of C++20 that the browser's standard library (libc++ 13) does not have yet.

#include <version>

#if !defined(__cpp_lib_bit_cast)
namespace std {
// What later libc++ versions define it as.
template <class To, class From> constexpr To bit_cast(const From& from) noexcept {
    static_assert(sizeof(To) == sizeof(From));
    return __builtin_bit_cast(To, from);
}
} // namespace std
#endif
