# Every libFuzzer program for FUZZ_SECONDS (default 60), under the sanitizers.
build build-fuzz fuzzers -DCMAKE_CXX_COMPILER=clang++ -DVANTORIX_SANITIZE=fuzzer-no-link,address,undefined
for fuzzer in build-fuzz/bin/*_fuzz; do
    mkdir -p "$fuzzer-corpus"
    "$fuzzer" -max_total_time="${FUZZ_SECONDS:-60}" -verbosity=0 -print_final_stats=1 \
        -artifact_prefix="$fuzzer-" "$fuzzer-corpus"
done
