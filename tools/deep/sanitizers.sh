# Every test again, under AddressSanitizer and UndefinedBehaviorSanitizer.
build build-asan all -DVANTORIX_SANITIZE=address,undefined
ctest --test-dir build-asan --parallel "$(nproc)" --output-on-failure
