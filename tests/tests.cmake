# Tests beyond each folder's own program.

# Every script in tests/play/ is played through the real app.
file(GLOB play_scripts CONFIGURE_DEPENDS tests/play/*.play)
foreach(script ${play_scripts})
    get_filename_component(name ${script} NAME_WE)
    add_test(NAME play.${name} COMMAND vantorix-lab drive ${script})
    set_tests_properties(play.${name} PROPERTIES TIMEOUT 900)
endforeach()

# The offline custom game needs no server: this address has nobody listening.
add_test(NAME play.custom_game_without_server
         COMMAND vantorix-lab drive ${CMAKE_SOURCE_DIR}/tests/play/custom_game.play
                 --server ${CMAKE_SOURCE_DIR}/tests/play/no_server.json)
set_tests_properties(play.custom_game_without_server PROPERTIES TIMEOUT 900)

foreach(faction ir ch us tr ru nz eu is kr)
    add_test(NAME cards.${faction} COMMAND vantorix-lab cards --faction ${faction})
endforeach()

# The rules are tested in simulated matches, which need every folder up to match/.
foreach(folder core units buildings ai)
    if(TARGET ${folder}_tests)
        target_link_libraries(${folder}_tests PRIVATE match)
    endif()
endforeach()

if(VANTORIX_SANITIZE MATCHES fuzzer)
    include(tests/fuzz/fuzz.cmake)
endif()

add_test(NAME showcase COMMAND vantorix-lab showcase --shot ${CMAKE_BINARY_DIR}/showcase.png)

# The web client is tried against a small server of the tests' own.
target_link_libraries(desktop_tests PRIVATE PkgConfig::httplib ssl crypto)
target_link_libraries(app_tests PRIVATE PkgConfig::httplib)

# Some of the server's tests start the program itself.
add_dependencies(server_tests vantorix-server)

# The battle screen and the menu are tested in the real app, with the finger of the play scripts.
target_link_libraries(battleui_tests PRIVATE lab)
target_link_libraries(menu_tests PRIVATE lab)

# Online play is tested against the game server's logic in memory, and then over a poor real network, which
# both games lose for 15 s in the middle of each match.
target_link_libraries(match_tests PRIVATE server spdlog::spdlog)
add_test(NAME duel COMMAND vantorix-lab duel --loss 0.2 --cut 15 --matches 2)
set_tests_properties(duel PROPERTIES TIMEOUT 900)
add_test(NAME two_games COMMAND ${CMAKE_SOURCE_DIR}/tests/play/online/two_games.sh $<TARGET_FILE_DIR:vantorix-lab>)
set_tests_properties(two_games PROPERTIES TIMEOUT 900)

# Whole matches of computer players, which cover every faction and every map.
foreach(match ir,us:0 ch,tr:1 ru,nz:2 eu,is,kr,ir:0 us,ch,tr,ru:1 nz,eu,is,kr:2)
    string(REPLACE ":" ";" arguments ${match})
    list(GET arguments 0 factions)
    list(GET arguments 1 map)
    add_test(NAME match.${factions} COMMAND vantorix-lab match --check --factions ${factions} --map ${map} --difficulty 2)
endforeach()

# The developer scenes run in the real app.
if(TARGET devtest_tests)
    target_link_libraries(devtest_tests PRIVATE app)
endif()

# Folders include only what they link.
add_test(NAME includes COMMAND ${CMAKE_SOURCE_DIR}/tools/check_includes.sh ${CMAKE_SOURCE_DIR})

# No routine awaits a conditional expression, which GCC 12 destroys twice.
add_test(NAME awaits COMMAND ${CMAKE_SOURCE_DIR}/tools/check_awaits.sh ${CMAKE_SOURCE_DIR})

# Every C++ file is laid out by clang-format.
add_test(NAME format COMMAND ${CMAKE_SOURCE_DIR}/tools/check_format.sh ${CMAKE_SOURCE_DIR})

# The README's pictures are taken by a play script, which is kept working without them.
add_test(NAME play.screenshots COMMAND vantorix-lab drive ${CMAKE_SOURCE_DIR}/docs/screenshots/take.play)
set_tests_properties(play.screenshots PROPERTIES TIMEOUT 900)

# The defaults that balance must not move are a table of their own.
target_compile_definitions(content_tests PRIVATE FIXED_DEFAULTS_FILE="${CMAKE_SOURCE_DIR}/tests/core/content/fixed_defaults.toml")

# The lab's driver split weighs the samples of its own thread, which the kernel drops more of when other
# tests crowd the cores.
set_tests_properties(lab PROPERTIES RUN_SERIAL TRUE)
