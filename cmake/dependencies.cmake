# The system libraries, all from the packages in tools/packages.txt.

find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)
find_package(ZLIB REQUIRED)
find_package(fmt REQUIRED)
find_package(glm REQUIRED)
find_package(spdlog REQUIRED)
find_package(GTest REQUIRED)

pkg_check_modules(curl REQUIRED IMPORTED_TARGET libcurl)
pkg_check_modules(enet REQUIRED IMPORTED_TARGET libenet)
pkg_check_modules(gles REQUIRED IMPORTED_TARGET glesv2)
pkg_check_modules(httplib REQUIRED IMPORTED_TARGET cpp-httplib openssl)
pkg_check_modules(sdl REQUIRED IMPORTED_TARGET sdl2 SDL2_mixer)
pkg_check_modules(sodium REQUIRED IMPORTED_TARGET libsodium)
pkg_check_modules(sqlite REQUIRED IMPORTED_TARGET sqlite3)
pkg_check_modules(stb REQUIRED IMPORTED_TARGET stb)
pkg_check_modules(text REQUIRED IMPORTED_TARGET raqm freetype2 harfbuzz fribidi fontconfig)
pkg_check_modules(toml REQUIRED IMPORTED_TARGET tomlplusplus)

find_path(RECAST_INCLUDE DetourNavMesh.h PATH_SUFFIXES recastnavigation REQUIRED)
add_library(recast INTERFACE)
target_include_directories(recast SYSTEM INTERFACE ${RECAST_INCLUDE})
target_link_libraries(recast INTERFACE DetourTileCache Detour)

add_library(soci INTERFACE)
target_link_libraries(soci INTERFACE soci_core soci_sqlite3 soci_postgresql)
