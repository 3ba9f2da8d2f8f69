#!/usr/bin/env bash
# The pupil's record under Google Benchmark (bench_record): what a "Valider"
# costs the level window, how long until it is committed, "Mon bilan" opened
# on a record of 100,000 exercises, the class report of 30 such pupils. The
# records are made first, in a temporary folder (about a minute).
#   bench/record.sh [benchmark options]
set -euo pipefail
cd "$(dirname "$0")/.."
source bench/prepare.sh

prepare_bench bench_record
folder=$(mktemp -d)
trap 'rm -rf "$folder"' EXIT
export XDG_RUNTIME_DIR=$folder TMPDIR=$folder

describe_machine
echo "command: bench/record.sh $*"
build/bench/bench/bench_record "$@"
