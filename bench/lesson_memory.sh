#!/usr/bin/env bash
# Resident memory over a long lesson: the real windows and their real message
# boxes under Xvfb, exercise after exercise with refusals (bench_lesson_memory).
#   bench/lesson_memory.sh [--without-record] [exercises] [report every]
#   (10000 and 1000 when not given; --without-record: see bench/lesson_memory.cpp)
# bench/lesson_memory_a11y.sh runs the same lesson with a screen reader on.
set -euo pipefail
cd "$(dirname "$0")/.."
source bench/prepare.sh

prepare_bench bench_lesson_memory
# Qt's private runtime folder, so that it says nothing of a missing one; and
# the real X server, not the offscreen platform, which has no native windows.
folder=$(mktemp -d)
trap 'rm -rf "$folder"' EXIT
export XDG_RUNTIME_DIR=$folder
# A pupil's record of its own, not the user's, so that the lesson writes
# nothing there, and no run replays into this one what another left behind.
export XDG_DATA_HOME=$folder/data XDG_STATE_HOME=$folder/state XDG_CONFIG_HOME=$folder/config
unset QT_QPA_PLATFORM

describe_machine
echo "command: bench/lesson_memory.sh $*"
xvfb-run -a -s "-screen 0 1280x800x24" build/bench/bench/bench_lesson_memory "$@"
