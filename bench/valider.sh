#!/usr/bin/env bash
# A right row's "Valider" in the real level-1 window until the next row shows,
# the pupil's record kept in a class folder (bench_record's
# BM_ValiderToNextRow): ten repetitions of 200 clicks, each click timed alone.
# ZORBELIN_VALIDER_ITERATIONS=N sets the clicks of a repetition.
#   bench/valider.sh [benchmark options]
set -euo pipefail
cd "$(dirname "$0")/.."
source bench/prepare.sh

prepare_bench bench_record
# The record, the program's settings and its state in a folder of the build,
# on the project's disk: /tmp may be held in memory, where nothing waits for
# a disk.
folder=$(mktemp -d "$PWD/build/bench/valider.XXXXXX")
trap 'rm -rf "$folder"' EXIT
export XDG_RUNTIME_DIR=$folder TMPDIR=$folder

describe_machine
echo "disk:    $(findmnt -n -o FSTYPE,SOURCE,OPTIONS -T "$folder")"
echo "command: bench/valider.sh $*"
build/bench/bench/bench_record --benchmark_filter=ValiderToNextRow "$@"
