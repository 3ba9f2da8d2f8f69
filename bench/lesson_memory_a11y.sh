#!/usr/bin/env bash
# Resident memory over a long lesson with the accessibility bus on, as a pupil
# with a screen reader has it: the lesson of bench/lesson_memory.sh, in a
# private D-Bus session with at-spi2-core's bus and registry, Qt's bridge to
# them always on, and a screen reader (bench/screen_reader.py, over Debian's
# pyatspi) that listens to the events Orca listens to, reads back what Orca
# would speak and closes each box once it has read it.
#   bench/lesson_memory_a11y.sh [--without-record] [exercises] [report every]
#   (2000 and 250 when not given; --without-record: see bench/lesson_memory.cpp)
set -euo pipefail
cd "$(dirname "$0")/.."

# Inside the private session: the bus and registry, the reader, then the lesson.
if [ "${1:-}" = --in-session ]; then
    shift
    folder=$XDG_RUNTIME_DIR
    /usr/libexec/at-spi-bus-launcher --launch-immediately >/dev/null 2>&1 &
    launcher=$!
    /usr/bin/python3 bench/screen_reader.py >"$folder/reader.out" 2>"$folder/reader.err" &
    reader=$!
    for _ in $(seq 100); do
        grep -q listening "$folder/reader.out" 2>/dev/null && break
        sleep 0.1
    done
    grep -q listening "$folder/reader.out" || {
        cat "$folder/reader.err" >&2
        exit 1
    }
    status=0
    QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 QT_ACCESSIBILITY=1 \
        build/bench/bench/bench_lesson_memory --screen-reader "$@" 2>"$folder/lesson.err" || status=$?
    kill -TERM "$reader"
    wait "$reader" || true
    kill "$launcher" 2>/dev/null || true
    cat "$folder/reader.err"
    # Qt waits 100 ms for the registry's answer to a key, then types the keys
    # waiting and says so; an answer that comes later finds no key waiting,
    # and Qt says that too. On a busy machine, a few hundred of each.
    late=$(grep -c 'QSpiApplication::keyEventError' "$folder/lesson.err" || true)
    after=$(grep -c 'with no queued key called' "$folder/lesson.err" || true)
    echo "keys the registry answered after Qt's 100 ms: $late (typed all the same; $after answers came after)"
    grep -v 'QSpiApplication::' "$folder/lesson.err" >&2 || true
    exit "$status"
fi

source bench/prepare.sh
# dbus-run-session (dbus), the accessibility bus and its registry
# (at-spi2-core), and the reader's Python binding to them (python3-pyatspi).
ensure_packages dbus at-spi2-core python3-pyatspi
prepare_bench bench_lesson_memory

folder=$(mktemp -d)
trap 'rm -rf "$folder"' EXIT
# Qt's private runtime folder, and a pupil's record of its own, so that no
# run replays into this one what another left behind.
export XDG_RUNTIME_DIR=$folder
export XDG_DATA_HOME=$folder/data XDG_STATE_HOME=$folder/state XDG_CONFIG_HOME=$folder/config
unset QT_QPA_PLATFORM DBUS_SESSION_BUS_ADDRESS AT_SPI_BUS_ADDRESS

describe_machine
echo "a11y:    at-spi2-core $(dpkg-query -W -f='${Version}' at-spi2-core), pyatspi $(dpkg-query -W -f='${Version}' python3-pyatspi)"
echo "command: bench/lesson_memory_a11y.sh $*"
options=() numbers=()
for argument in "$@"; do
    case $argument in
        --*) options+=("$argument") ;;
        *) numbers+=("$argument") ;;
    esac
done
set -- "${options[@]}" "${numbers[0]:-2000}" "${numbers[1]:-250}"
xvfb-run -a -s "-screen 0 1280x800x24" \
    dbus-run-session -- bench/lesson_memory_a11y.sh --in-session "$@" 2> >(grep -v 'Failed to set fd limit' >&2)
