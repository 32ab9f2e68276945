# The browser program (scripts/web/build): the game's layers as the native build makes them, an
# app layer without the command line, the desktop window, films and the simulator, and the
# page's own frontend in app/web/. The page, its manifest, icon and the content it loads are
# put beside the program.
list(FILTER app_sources EXCLUDE REGEX
     ".*/app/(app|window_frontend|window_driver|offscreen|line_reader|png_file)\\.cpp$")
list(FILTER app_sources EXCLUDE REGEX ".*/app/(command_line|program_services|play_modes)\\.cpp$")
list(FILTER app_sources EXCLUDE REGEX
     ".*/app/film/(video_.*|film_camera|film_audio|session_recorder|picture_bands)\\.cpp$")
list(FILTER app_sources EXCLUDE REGEX ".*/app/simulator/.*")
riffhouse_sources(web_sources app/web)
list(FILTER web_sources EXCLUDE REGEX ".*/web_main\\.cpp$")
riffhouse_layer(riffhouse_app SOURCES ${app_sources} ${web_sources} HEADERS app)
target_link_libraries(riffhouse_app PUBLIC riffhouse_scene riffhouse_sqlite riffhouse_sdl
                      riffhouse_analytics riffhouse_test_ads riffhouse_gettext CLI11::CLI11)
add_dependencies(riffhouse_app riffhouse_catalogues)
target_compile_definitions(riffhouse_app PUBLIC RIFFHOUSE_CONTENT_DIR="/content"
                           RIFFHOUSE_INSTALLED_CONTENT="/content"
                           RIFFHOUSE_LOCALE_DIR="/content/locale")

set(RIFFHOUSE_EMOJI_ATLAS "" CACHE FILEPATH "The emoji atlas's index (tools/emoji_atlas.cpp)")
string(REGEX REPLACE "\\.txt$" ".bmp" emoji_picture "${RIFFHOUSE_EMOJI_ATLAS}")
if(NOT EXISTS "${emoji_picture}")
    message(FATAL_ERROR "RIFFHOUSE_EMOJI_ATLAS names no atlas: ./run --web makes it")
endif()

add_executable(riffhouse app/web/web_main.cpp)
target_link_libraries(riffhouse PRIVATE riffhouse_app)
set_target_properties(riffhouse PROPERTIES OUTPUT_NAME riffhouse SUFFIX .js)
# The files packed into riffhouse.data: a changed tuning or atlas links the program anew.
set(page_data ${CMAKE_SOURCE_DIR}/content/tuning.json ${CMAKE_SOURCE_DIR}/content/settings.json
    /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf
    /usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf ${RIFFHOUSE_EMOJI_ATLAS}
    ${emoji_picture} ${catalogues})
set_target_properties(riffhouse PROPERTIES LINK_DEPENDS "${page_data}")
set(web_files ${CMAKE_SOURCE_DIR}/app/web/page)
target_link_options(riffhouse PRIVATE
    -fexceptions -lidbfs.js -sFORCE_FILESYSTEM -sALLOW_MEMORY_GROWTH -sINITIAL_MEMORY=64MB
    -sEXPORTED_RUNTIME_METHODS=ccall,FS,IDBFS
    "-sEXPORTED_FUNCTIONS=_main,_riffhouse_run,_riffhouse_flush"
    # SDL's audio calls both; without them the page dies when the sound starts.
    -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_SOURCE_DIR}/app/web/library_functions.json
    "--preload-file=${CMAKE_SOURCE_DIR}/content/tuning.json@/content/tuning.json"
    "--preload-file=${CMAKE_SOURCE_DIR}/content/settings.json@/content/settings.json"
    "--preload-file=/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf@/fonts/DejaVuSans.ttf"
    "--preload-file=/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf@/fonts/DejaVuSans-Bold.ttf"
    "--preload-file=${RIFFHOUSE_EMOJI_ATLAS}@/fonts/emoji.txt"
    "--preload-file=${emoji_picture}@/fonts/emoji.bmp"
    "--preload-file=${CMAKE_BINARY_DIR}/locale@/content/locale")
# Copied on every build: they are small.
add_custom_target(riffhouse_page ALL
    COMMAND ${CMAKE_COMMAND} -E copy_directory ${web_files} ${CMAKE_BINARY_DIR}/bin
    COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_SOURCE_DIR}/packaging/riffhouse.svg
            ${CMAKE_BINARY_DIR}/bin/icon.svg)

# The C library's own reader of message catalogues, mended (platform/web/map_file.cpp).
target_sources(riffhouse_gettext PRIVATE ${CMAKE_SOURCE_DIR}/platform/web/map_file.cpp)

# Without threads the game thread commits the saves itself.
get_target_property(sqlite_sources riffhouse_sqlite SOURCES)
# No signals either: the page is closed, never killed.
list(FILTER sqlite_sources EXCLUDE REGEX ".*/platform/sqlite/(save_writer|exit_signals)\\.cpp$")
set_target_properties(riffhouse_sqlite PROPERTIES SOURCES
                      "${sqlite_sources};${CMAKE_SOURCE_DIR}/platform/web/save_writer.cpp")
