# The browser build's libraries, under the names the native build finds them by: SDL2,
# SDL2_ttf, SDL2_mixer, freetype and SQLite built for the browser into RIFFHOUSE_WEB_PREFIX
# (scripts/web/build-libraries), the header-only ones from the machine's own packages.
set(RIFFHOUSE_WEB_PREFIX "" CACHE PATH "Where the browser's libraries were built")
if(NOT EXISTS "${RIFFHOUSE_WEB_PREFIX}/lib/libSDL2.a")
    message(FATAL_ERROR "RIFFHOUSE_WEB_PREFIX holds no browser libraries: ./run --web builds them")
endif()

# Only these folders of /usr/include: the rest are the machine's own C headers, which must not
# shadow emscripten's.
set(web_headers ${CMAKE_BINARY_DIR}/web-headers)
file(MAKE_DIRECTORY ${web_headers})
foreach(folder nlohmann fmt CLI)
    file(CREATE_LINK /usr/include/${folder} ${web_headers}/${folder} SYMBOLIC)
endforeach()

# An imported target: its include folder, its archives and its definitions.
function(riffhouse_web_library name)
    cmake_parse_arguments(PARSE_ARGV 1 library "" "" "INCLUDE;LINK;DEFINE")
    add_library(${name} INTERFACE IMPORTED)
    if(library_INCLUDE)
        target_include_directories(${name} INTERFACE ${library_INCLUDE})
    endif()
    target_link_libraries(${name} INTERFACE ${library_LINK})
    target_compile_definitions(${name} INTERFACE ${library_DEFINE})
endfunction()
set(lib ${RIFFHOUSE_WEB_PREFIX}/lib)
riffhouse_web_library(nlohmann_json::nlohmann_json INCLUDE ${web_headers})
riffhouse_web_library(CLI11::CLI11 INCLUDE ${web_headers})
riffhouse_web_library(fmt::fmt INCLUDE ${web_headers} DEFINE FMT_HEADER_ONLY)
riffhouse_web_library(Threads::Threads)
riffhouse_web_library(SQLite::SQLite3 INCLUDE ${RIFFHOUSE_WEB_PREFIX}/include
                      LINK ${lib}/libsqlite3.a)
# SDL's own folder comes first: emscripten puts its SDL 1.2 headers on the path, and a header
# missing here would silently be taken from those.
# The SDL add-ons the browser build has not: a source that includes one fails saying so, instead
# of building against the SDL 1.2 header of the same name.
foreach(header SDL_image.h SDL_net.h SDL_gfxPrimitives.h)
    file(WRITE ${web_headers}/sdl-absent/${header}
         "#error \"${header}: not in the browser build (cmake/web_program.cmake leaves out what uses it)\"\n")
endforeach()
riffhouse_web_library(PkgConfig::SDL2
                      INCLUDE ${RIFFHOUSE_WEB_PREFIX}/include/SDL2 ${web_headers}/sdl-absent
                      LINK ${lib}/libSDL2_ttf.a ${lib}/libfreetype.a ${lib}/libSDL2_mixer.a
                           ${lib}/libSDL2.a)

# The game reports bad input by exceptions; emscripten turns them off unless asked.
add_compile_options(-fexceptions)
# What its libc++ 13 lacks of C++20 (std::bit_cast).
add_compile_options("SHELL:-include ${CMAKE_SOURCE_DIR}/platform/web/libcxx_compat.hpp")
# Its libc++ 13 has coroutines only as experimental (platform/engine/routine.hpp).
add_compile_options(-Wno-deprecated-experimental-coroutine)
# EM_ASM's JavaScript names its arguments $0, $1...
add_compile_options(-Wno-dollar-in-identifier-extension)
add_link_options(-fexceptions)
