#!/usr/bin/env bash
# Start-up time and peak memory of ZORBELIN, as a whole process until its home
# window is mapped, side by side under one Xvfb with two references: the text
# floor (a Qt window with one label in each of the program's two faces, which
# any window showing such text pays for) and an empty Qt window.
#   bench/startup.sh [rounds]   (20 when not given)
set -euo pipefail
SELF=$(realpath "$0")
cd "$(dirname "$SELF")/.."

WATCH=build/bench/bench/window_watch
ZORBELIN=(ZORBELIN "ZORBELIN Accueil" build/bench/zorbelin)
TEXT=(Text "Text floor" build/bench/bench/bench_text_window)
MINIMAL=(Minimal "Minimal" build/bench/bench/bench_minimal_window)

# One line per run on stdout: "<name> <start-up ms> <peak RSS KiB>".
watch_one() {
    local name=$1 title=$2 program=$3 line ms kib
    line=$("$WATCH" "$title" "$program")
    read -r ms kib <<<"$(sed -E 's/startup_ms=([0-9.]+) peak_rss_kib=([0-9]+)/\1 \2/' <<<"$line")"
    echo "$name $ms $kib"
}

# Runs inside xvfb-run. Each program goes first in turn, so that none always
# inherits another's warm caches; one round of each is run first and dropped,
# so that all are measured warm.
measure() {
    local rounds=$1 round
    local programs=(ZORBELIN TEXT MINIMAL)
    for name in "${programs[@]}"; do
        local -n one=$name
        watch_one "${one[@]}" >/dev/null
    done
    for ((round = 0; round < rounds; round++)); do
        for ((i = 0; i < ${#programs[@]}; i++)); do
            local -n one=${programs[(round + i) % ${#programs[@]}]}
            watch_one "${one[@]}"
        done
    done
}

# The median, least and greatest of column $2 for the runs named $1.
stats() {
    awk -v name="$1" -v column="$2" -v scale="${3:-1}" '$1 == name { print $column / scale }' \
        | sort -g | awk '{ v[NR] = $1 } END {
            m = NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2
            printf "%s %s %s\n", m, v[1], v[NR] }'
}

ratio() {
    awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", a / b }'
}

report() {
    local rounds=$1 results=$2
    local name label
    declare -A ms mib
    for name in ZORBELIN Text Minimal; do
        ms[$name]=$(stats "$name" 2 <<<"$results")
        mib[$name]=$(stats "$name" 3 1024 <<<"$results")
    done
    echo "Start-up (exec to window mapped) and peak resident memory (VmHWM at that moment),"
    echo "$rounds rounds of each, in turn, under Xvfb; median [least - greatest]"
    describe_machine
    for name in ZORBELIN Text Minimal; do
        case $name in
            ZORBELIN) label='ZORBELIN ("ZORBELIN Accueil")' ;;
            Text) label='text floor ("Text floor")' ;;
            Minimal) label='empty Qt window ("Minimal")' ;;
        esac
        # shellcheck disable=SC2086
        printf '%-32s %8.1f ms [%.1f - %.1f]   %6.1f MiB [%.1f - %.1f]\n' \
            "$label" ${ms[$name]} ${mib[$name]}
    done
    local zms=${ms[ZORBELIN]%% *} zmib=${mib[ZORBELIN]%% *}
    printf '%-32s %8s                       %6s\n' "ratio ZORBELIN / text floor" \
        "$(ratio "$zms" "${ms[Text]%% *}")" "$(ratio "$zmib" "${mib[Text]%% *}")"
    printf '%-32s %8s                       %6s\n' "ratio ZORBELIN / empty window" \
        "$(ratio "$zms" "${ms[Minimal]%% *}")" "$(ratio "$zmib" "${mib[Minimal]%% *}")"
    echo "command: bench/startup.sh $rounds"
}

main() {
    if [ "${1:-}" = --measure ]; then
        measure "$2"
        return
    fi
    local rounds=${1:-20}
    source bench/prepare.sh
    prepare_bench zorbelin bench_text_window bench_minimal_window window_watch
    # Qt wants a private runtime directory and warns without one; offscreen
    # would map no X window at all.
    XDG_RUNTIME_DIR=$(mktemp -d)
    # ZORBELIN opens its record once the home window shows: in a folder of the
    # benchmark's, never in the pupil's own.
    XDG_DATA_HOME=$XDG_RUNTIME_DIR/data
    XDG_CONFIG_HOME=$XDG_RUNTIME_DIR/config
    export XDG_RUNTIME_DIR XDG_DATA_HOME XDG_CONFIG_HOME
    trap 'rm -rf "$XDG_RUNTIME_DIR"' EXIT
    unset QT_QPA_PLATFORM
    echo "Running $rounds rounds under Xvfb..." >&2
    local results
    results=$(xvfb-run -a -s "-screen 0 1280x800x24" "$SELF" --measure "$rounds")
    report "$rounds" "$results"
}

main "$@"
