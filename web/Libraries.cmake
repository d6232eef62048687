# The platform libraries of the web build: SDL2 and its image, font and mixer libraries, FreeType and
# SQLite, built for WebAssembly by tools/web/build-deps into FLOCKSTEAD_WEB_PREFIX; tweeny is header-only.
set(FLOCKSTEAD_WEB_PREFIX "" CACHE PATH "The web libraries' folder (what tools/web/build-deps prints)")
if(NOT EXISTS "${FLOCKSTEAD_WEB_PREFIX}/complete")
    message(FATAL_ERROR "FLOCKSTEAD_WEB_PREFIX must name a finished build of tools/web/build-deps "
                        "(configure with -DFLOCKSTEAD_WEB_PREFIX=\"$(tools/web/build-deps)\")")
endif()

# Only tweeny's own headers are taken from the machine, not the rest of /usr/include.
find_path(FLOCKSTEAD_TWEENY_HEADERS tweeny/tween.h PATHS /usr/include NO_CMAKE_FIND_ROOT_PATH REQUIRED)
file(COPY "${FLOCKSTEAD_TWEENY_HEADERS}/tweeny" DESTINATION "${CMAKE_BINARY_DIR}/include")

# Exceptions are the engine's and the game's way of reporting a damaged store or table: WebAssembly's
# own exception handling keeps them cheap.
add_compile_options(-fwasm-exceptions)
# The game's code is optimised as one program, and its loops may use WebAssembly's 128-bit vector
# instructions (phone browsers have had them since 2021-2023): the full-farm frame is about a fifth
# faster.
add_compile_options(-flto -msimd128)
add_link_options(-flto -msimd128)
# The engine names the coroutine types through engine/core/Coroutine.h, wherever they come from.
add_compile_options(-Wno-deprecated-experimental-coroutine)
add_link_options(-fwasm-exceptions)

# The targets the desktop build gets from pkg-config and CMake's own modules, under the same names.
set(lib "${FLOCKSTEAD_WEB_PREFIX}/lib")
add_library(PkgConfig::SDL2 INTERFACE IMPORTED)
target_include_directories(PkgConfig::SDL2 SYSTEM INTERFACE "${FLOCKSTEAD_WEB_PREFIX}/include/SDL2")
target_link_libraries(PkgConfig::SDL2 INTERFACE
    "${lib}/libSDL2_ttf.a" "${lib}/libfreetype.a" "${lib}/libSDL2_image.a" "${lib}/libSDL2_mixer.a" "${lib}/libSDL2.a")
add_library(PkgConfig::SQLITE INTERFACE IMPORTED)
target_include_directories(PkgConfig::SQLITE SYSTEM INTERFACE "${FLOCKSTEAD_WEB_PREFIX}/include")
target_link_libraries(PkgConfig::SQLITE INTERFACE "${lib}/libsqlite3.a")
# No fontconfig and no threads in a web page: the package carries its font (see web/Package.cmake).
add_library(PkgConfig::FONTCONFIG INTERFACE IMPORTED)
add_library(Threads::Threads INTERFACE IMPORTED)
add_library(flockstead_tweeny INTERFACE)
target_include_directories(flockstead_tweeny SYSTEM INTERFACE "${CMAKE_BINARY_DIR}/include")
