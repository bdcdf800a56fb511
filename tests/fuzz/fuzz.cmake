# The libFuzzer programs, which need Clang; tools/deep/fuzz.sh builds and runs them.

add_custom_target(fuzzers)

# vantorix_fuzzer(NAME [SOURCES ...] [LINKS ...]) builds tests/fuzz/NAME.cpp.
function(vantorix_fuzzer name)
    cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "SOURCES;LINKS")
    add_executable(${name} tests/fuzz/${name}.cpp ${arg_SOURCES})
    target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR}/tests)
    target_compile_options(${name} PRIVATE -O1)
    target_link_options(${name} PRIVATE -fsanitize=fuzzer)
    target_link_libraries(${name} PRIVATE ${arg_LINKS})
    add_dependencies(fuzzers ${name})
endfunction()

file(GLOB relay_sources CONFIGURE_DEPENDS src/server/relay/*.cpp)
# The game server cleans chat lines and names as the web back end does.
list(APPEND relay_sources src/server/web/text_rules.cpp)
vantorix_fuzzer(server_fuzz SOURCES ${relay_sources} LINKS protocol spdlog::spdlog PkgConfig::enet)
vantorix_fuzzer(formats_fuzz LINKS protocol)
vantorix_fuzzer(client_fuzz SOURCES ${relay_sources} LINKS match spdlog::spdlog PkgConfig::enet)
vantorix_fuzzer(handshake_fuzz SOURCES src/server/relay/handshake_guard.cpp LINKS protocol PkgConfig::enet)
