# The tests of the download, HTTP, UDP and sound threads, under ThreadSanitizer.
build build-tsan desktop_tests -DVANTORIX_SANITIZE=thread
cmake --build build-tsan --target engine_tests startup_tests --parallel "$(nproc)"
build-tsan/bin/desktop_tests --gtest_brief=1
build-tsan/bin/startup_tests --gtest_brief=1
build-tsan/bin/engine_tests --gtest_brief=1 --gtest_filter='sounds.*:stage.*:voice.*'
