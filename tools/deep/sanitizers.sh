# Every test again, under AddressSanitizer and UndefinedBehaviorSanitizer.
build build-asan all -DVANTORIX_SANITIZE=address,undefined
export LSAN_OPTIONS="suppressions=$PWD/tools/deep/leaks.supp:print_suppressions=0"
ctest --test-dir build-asan --parallel "$(nproc)" --output-on-failure
