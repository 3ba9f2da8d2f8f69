#!/usr/bin/env bash
# Builds the fuzz preset (clang, libFuzzer, address and undefined-behaviour
# sanitizers) and runs each fuzz target for a while, keeping what it learns in
# build/fuzz/corpus/<target> for the next run.
#   fuzz/run.sh [seconds per target]   (600 when not given)
set -euo pipefail
cd "$(dirname "$0")/.."
source tools/packages.sh
ensure_packages "${ZORBELIN_PACKAGES[@]}" "${ZORBELIN_FUZZ_PACKAGES[@]}"

seconds=${1:-600}
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
found=0
for target in fuzz_number_text fuzz_row_checks fuzz_reading; do
    corpus=build/fuzz/corpus/$target
    mkdir -p "$corpus"
    echo "== $target, $seconds s, $(nproc) cores, $(date +%F)"
    # A finding is written as build/fuzz/<target>-crash-<hash>; -print_final_stats
    # closes with the number of inputs run.
    log=build/fuzz/$target.log
    dict=()
    if [ -f "fuzz/${target#fuzz_}.dict" ]; then
        dict=(-dict="fuzz/${target#fuzz_}.dict")
    fi
    status=0
    build/fuzz/fuzz/$target -max_total_time="$seconds" -max_len=512 "${dict[@]}" \
        -artifact_prefix="build/fuzz/$target-" -print_final_stats=1 "$corpus" >"$log" 2>&1 ||
        status=$?
    grep -E '^(Done|stat::number_of_executed_units|stat::peak_rss_mb)|ERROR|SUMMARY' "$log" || true
    if [ "$status" -ne 0 ]; then
        echo "$target stopped on a finding: see $log"
        found=1
    fi
done
echo "command: fuzz/run.sh $seconds"
exit $found
