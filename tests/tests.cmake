# Tests beyond each folder's own program.

# Every script in tests/play/ is played through the real app.
file(GLOB play_scripts CONFIGURE_DEPENDS tests/play/*.play)
foreach(script ${play_scripts})
    get_filename_component(name ${script} NAME_WE)
    add_test(NAME play.${name} COMMAND vantorix-lab drive ${script})
    set_tests_properties(play.${name} PROPERTIES TIMEOUT 900)
endforeach()
