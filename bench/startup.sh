#!/usr/bin/env bash
# Start-up time and peak memory of ZORBELIN, as a whole process until its home
# window is mapped, side by side under one Xvfb with two references: the text
# floor (a Qt window with one label in each of the program's two faces, which
# any window showing such text pays for) and an empty Qt window.
#   bench/startup.sh [--beside REV] [rounds]   (20 rounds when not given)
# --beside REV also builds the program of an earlier revision (a git worktree
# of it and its own build folder, under build/beside/) and measures it in the
# same rounds, so that a change is judged against it under one load.
set -euo pipefail
SELF=$(realpath "$0")
cd "$(dirname "$SELF")/.."

WATCH=build/bench/bench/window_watch
ZORBELIN=(ZORBELIN "ZORBELIN Accueil" build/bench/zorbelin)
TEXT=(Text "Text floor" build/bench/bench/bench_text_window)
MINIMAL=(Minimal "Minimal" build/bench/bench/bench_minimal_window)
# Set by --beside: the earlier revision's program, under the same title.
BESIDE=()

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
    if [ -n "${2:-}" ]; then
        BESIDE=(Beside "ZORBELIN Accueil" "$2")
        programs+=(BESIDE)
    fi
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

# $1 rounds, $2 the runs' lines, $3 the earlier revision measured beside, if any.
report() {
    local rounds=$1 results=$2 beside=${3:-}
    local names=(ZORBELIN Text Minimal) name label
    [ -z "$beside" ] || names=(ZORBELIN Beside Text Minimal)
    declare -A ms mib
    for name in "${names[@]}"; do
        ms[$name]=$(stats "$name" 2 <<<"$results")
        mib[$name]=$(stats "$name" 3 1024 <<<"$results")
    done
    echo "Start-up (exec to window mapped) and peak resident memory (VmHWM at that moment),"
    echo "$rounds rounds of each, in turn, under Xvfb; median [least - greatest]"
    describe_machine
    echo "load:    $(cut -d' ' -f1-3 /proc/loadavg) (1, 5, 15 min, at the end)"
    for name in "${names[@]}"; do
        case $name in
            ZORBELIN) label='ZORBELIN ("ZORBELIN Accueil")' ;;
            Beside) label="ZORBELIN $beside (beside)" ;;
            Text) label='text floor ("Text floor")' ;;
            Minimal) label='empty Qt window ("Minimal")' ;;
        esac
        # shellcheck disable=SC2086
        printf '%-32s %8.1f ms [%.1f - %.1f]   %6.1f MiB [%.1f - %.1f]\n' \
            "$label" ${ms[$name]} ${mib[$name]}
    done
    local program reference
    for program in "${names[@]}"; do
        [ "$program" = ZORBELIN ] || [ "$program" = Beside ] || continue
        for reference in Text Minimal; do
            case $program/$reference in
                ZORBELIN/Text) label="ratio ZORBELIN / text floor" ;;
                ZORBELIN/Minimal) label="ratio ZORBELIN / empty window" ;;
                Beside/Text) label="ratio $beside / text floor" ;;
                Beside/Minimal) label="ratio $beside / empty window" ;;
            esac
            printf '%-32s %8s                       %6s\n' "$label" \
                "$(ratio "${ms[$program]%% *}" "${ms[$reference]%% *}")" \
                "$(ratio "${mib[$program]%% *}" "${mib[$reference]%% *}")"
        done
    done
    if [ -n "$beside" ]; then
        printf '%-32s %8s                       %6s\n' "ratio ZORBELIN / $beside" \
            "$(ratio "${ms[ZORBELIN]%% *}" "${ms[Beside]%% *}")" \
            "$(ratio "${mib[ZORBELIN]%% *}" "${mib[Beside]%% *}")"
        echo "command: bench/startup.sh --beside $beside $rounds"
    else
        echo "command: bench/startup.sh $rounds"
    fi
}

# Builds the program of revision $1 in a worktree of its own, checked out once
# under build/beside/ and kept for the next run, with the bench preset's
# settings; prints the program's path. Only the program is built: the
# worktree gets no web/node_modules of its own and shares none with this one.
prepare_beside() {
    local sha short tree folder
    sha=$(git rev-parse --verify --quiet "$1^{commit}") || {
        echo "bench/startup.sh: no revision \"$1\"" >&2
        return 1
    }
    short=$(git rev-parse --short=7 "$sha")
    tree=build/beside/$short/source
    folder=build/beside/$short/build
    if [ "$(git -C "$tree" rev-parse HEAD 2>/dev/null)" != "$sha" ] ||
        [ "$(git -C "$tree" rev-parse --show-toplevel 2>/dev/null)" != "$(realpath "$tree")" ]; then
        rm -rf "$tree"
        # --force: a worktree whose folder went with build/ is still registered.
        git worktree add --force --detach "$tree" "$sha" >&2
    fi
    cmake -S "$tree" -B "$folder" -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF >/dev/null
    cmake --build "$folder" --target zorbelin --parallel 2 >&2
    echo "$folder/zorbelin"
}

usage() {
    echo "usage: bench/startup.sh [--beside REV] [rounds]" >&2
    exit 2
}

main() {
    if [ "${1:-}" = --measure ]; then
        measure "$2" "${3:-}"
        return
    fi
    local rounds=20 beside='' beside_program=''
    while [ $# -gt 0 ]; do
        case $1 in
            --beside)
                [ $# -ge 2 ] || usage
                beside=$2
                shift 2
                ;;
            --beside=*)
                beside=${1#--beside=}
                shift
                ;;
            *[!0-9]* | '') usage ;;
            *)
                rounds=$1
                shift
                ;;
        esac
    done
    [ "$rounds" -gt 0 ] || usage
    source bench/prepare.sh
    prepare_bench zorbelin bench_text_window bench_minimal_window window_watch
    if [ -n "$beside" ]; then
        beside_program=$(realpath "$(prepare_beside "$beside")")
        beside=$(git rev-parse --short=7 "$beside^{commit}")
    fi
    # Qt wants a private runtime directory and warns without one; offscreen
    # would map no X window at all.
    XDG_RUNTIME_DIR=$(mktemp -d)
    # ZORBELIN opens its record and its journal once the home window shows: in
    # folders of the benchmark's, never in the pupil's own.
    XDG_DATA_HOME=$XDG_RUNTIME_DIR/data
    XDG_CONFIG_HOME=$XDG_RUNTIME_DIR/config
    XDG_STATE_HOME=$XDG_RUNTIME_DIR/state
    export XDG_RUNTIME_DIR XDG_DATA_HOME XDG_CONFIG_HOME XDG_STATE_HOME
    trap 'rm -rf "$XDG_RUNTIME_DIR"' EXIT
    unset QT_QPA_PLATFORM
    echo "Running $rounds rounds under Xvfb..." >&2
    local results
    results=$(xvfb-run -a -s "-screen 0 1280x800x24" "$SELF" --measure "$rounds" "$beside_program")
    report "$rounds" "$results" "$beside"
}

main "$@"
