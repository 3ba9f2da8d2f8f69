#!/usr/bin/env bash
# Builds the bench preset and counts the draws taken again, per level.
#   bench/draws_again.sh [exercises per level]   (1000000 when not given)
set -euo pipefail
cd "$(dirname "$0")/.."
source bench/prepare.sh

prepare_bench
describe_machine
echo "command: bench/draws_again.sh $*"
build/bench/bench/bench_draws_again "$@"
