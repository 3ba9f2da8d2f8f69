#!/usr/bin/env bash
# Builds and runs the logic benchmarks (Google Benchmark) of the bench preset.
#   bench/run.sh [benchmark options]   e.g. --benchmark_filter=Niv1 --benchmark_repetitions=5
set -euo pipefail
cd "$(dirname "$0")/.."
source bench/prepare.sh

prepare_bench
describe_machine
echo "command: bench/run.sh $*"
build/bench/bench/bench_logic "$@"
