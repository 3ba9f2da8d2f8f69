#!/usr/bin/env bash
# Resident memory over a long lesson: the real windows and their real message
# boxes under Xvfb, exercise after exercise with refusals (bench_lesson_memory).
#   bench/lesson_memory.sh [exercises] [report every]   (10000 and 1000 when not given)
set -euo pipefail
cd "$(dirname "$0")/.."
source bench/prepare.sh

prepare_bench
# Qt's private runtime folder, so that it says nothing of a missing one; and
# the real X server, not the offscreen platform, which has no native windows.
folder=$(mktemp -d)
trap 'rm -rf "$folder"' EXIT
export XDG_RUNTIME_DIR=$folder
unset QT_QPA_PLATFORM

describe_machine
echo "command: bench/lesson_memory.sh $*"
xvfb-run -a -s "-screen 0 1280x800x24" build/bench/bench/bench_lesson_memory "$@"
