# The tests of the download, HTTP, UDP and sound threads, under ThreadSanitizer, which fails a program on
# any race. The software renderer's own threads are not ours, so the drawing tests stay out.
build build-tsan desktop_tests -DVANTORIX_SANITIZE=thread
cmake --build build-tsan --target engine_tests startup_tests app_tests --parallel "$(nproc)"
export TSAN_OPTIONS="halt_on_error=1 ${TSAN_OPTIONS:-}"
build-tsan/bin/desktop_tests --gtest_brief=1 --gtest_filter='http.*:udp.*:sound_device.*:preferences.*'
build-tsan/bin/engine_tests --gtest_brief=1 --gtest_filter='sounds.*:stage.*:voice.*'
build-tsan/bin/startup_tests --gtest_brief=1
build-tsan/bin/app_tests --gtest_brief=1 --gtest_filter='large_download.*:online_play.*'
