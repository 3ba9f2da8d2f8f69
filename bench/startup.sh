#!/usr/bin/env bash
# Start-up time and peak memory of ZORBELIN, as a whole process until its home
# window is mapped, side by side with a minimal Qt window, under one Xvfb.
#   bench/startup.sh [rounds]   (20 when not given)
set -euo pipefail
SELF=$(realpath "$0")
cd "$(dirname "$SELF")/.."

WATCH=build/bench/bench/window_watch
ZORBELIN=(ZORBELIN "ZORBELIN Accueil" build/bench/zorbelin)
MINIMAL=(Minimal "Minimal" build/bench/bench/bench_minimal_window)

# One line per run on stdout: "<name> <start-up ms> <peak RSS KiB>".
watch_one() {
    local name=$1 title=$2 program=$3 line ms kib
    line=$("$WATCH" "$title" "$program")
    read -r ms kib <<<"$(sed -E 's/startup_ms=([0-9.]+) peak_rss_kib=([0-9]+)/\1 \2/' <<<"$line")"
    echo "$name $ms $kib"
}

# Runs inside xvfb-run. Each program goes first in every other round, so that
# neither always inherits the other's warm caches; one round of each is run
# first and dropped, so that both are measured warm.
measure() {
    local rounds=$1 round
    watch_one "${ZORBELIN[@]}" >/dev/null
    watch_one "${MINIMAL[@]}" >/dev/null
    for ((round = 1; round <= rounds; round++)); do
        if ((round % 2)); then
            watch_one "${ZORBELIN[@]}"
            watch_one "${MINIMAL[@]}"
        else
            watch_one "${MINIMAL[@]}"
            watch_one "${ZORBELIN[@]}"
        fi
    done
}

# The median, least and greatest of column $2 for the runs named $1.
stats() {
    awk -v name="$1" -v column="$2" -v scale="${3:-1}" '$1 == name { print $column / scale }' \
        | sort -g | awk '{ v[NR] = $1 } END {
            m = NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2
            printf "%s %s %s\n", m, v[1], v[NR] }'
}

report() {
    local rounds=$1 results=$2
    local zms zmib mms mmib
    read -r -a zms <<<"$(stats ZORBELIN 2 <<<"$results")"
    read -r -a zmib <<<"$(stats ZORBELIN 3 1024 <<<"$results")"
    read -r -a mms <<<"$(stats Minimal 2 <<<"$results")"
    read -r -a mmib <<<"$(stats Minimal 3 1024 <<<"$results")"
    echo "Start-up (exec to window mapped) and peak resident memory (VmHWM at that moment),"
    echo "$rounds rounds of each, alternating, under Xvfb; median [least - greatest]"
    describe_machine
    printf '%-30s %8.1f ms [%.1f - %.1f]   %6.1f MiB [%.1f - %.1f]\n' \
        "ZORBELIN (\"ZORBELIN Accueil\")" "${zms[@]}" "${zmib[@]}"
    printf '%-30s %8.1f ms [%.1f - %.1f]   %6.1f MiB [%.1f - %.1f]\n' \
        "minimal Qt window (\"Minimal\")" "${mms[@]}" "${mmib[@]}"
    printf '%-30s %8.2f                       %6.2f\n' "ratio ZORBELIN / minimal" \
        "$(awk -v a="${zms[0]}" -v b="${mms[0]}" 'BEGIN { print a / b }')" \
        "$(awk -v a="${zmib[0]}" -v b="${mmib[0]}" 'BEGIN { print a / b }')"
    echo "command: bench/startup.sh $rounds"
}

main() {
    if [ "${1:-}" = --measure ]; then
        measure "$2"
        return
    fi
    local rounds=${1:-20}
    source bench/prepare.sh
    prepare_bench
    # Qt wants a private runtime directory and warns without one; offscreen
    # would map no X window at all.
    XDG_RUNTIME_DIR=$(mktemp -d)
    export XDG_RUNTIME_DIR
    trap 'rm -rf "$XDG_RUNTIME_DIR"' EXIT
    unset QT_QPA_PLATFORM
    echo "Running $rounds rounds under Xvfb..." >&2
    local results
    results=$(xvfb-run -a -s "-screen 0 1280x800x24" "$SELF" --measure "$rounds")
    report "$rounds" "$results"
}

main "$@"
