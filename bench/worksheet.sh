#!/usr/bin/env bash
# Time to write a worksheet: under Google Benchmark (bench_worksheet), then
# "zorbelin fiche" as a whole process, start to exit, for a 60-exercise sheet.
#   bench/worksheet.sh [rounds] [benchmark options]   (20 rounds when not given)
set -euo pipefail
cd "$(dirname "$0")/.."
source bench/prepare.sh

rounds=${1:-20}
shift || true
prepare_bench
# Qt's private runtime folder, so that it says nothing of a missing one.
folder=$(mktemp -d)
trap 'rm -rf "$folder"' EXIT
export XDG_RUNTIME_DIR=$folder

describe_machine
echo "command: bench/worksheet.sh $rounds $*"
build/bench/bench/bench_worksheet "$@"

command=(build/bench/zorbelin fiche --niveaux 1-9 --nombre 60 --graine 20261216
         --sortie "$folder/fiche.pdf")
# One run dropped first, so that every measured one finds the fonts cached.
"${command[@]}" >/dev/null
for ((round = 0; round < rounds; round++)); do
    start=$(date +%s%N)
    "${command[@]}" >/dev/null
    end=$(date +%s%N)
    echo $(((end - start) / 1000))
done | sort -n | awk -v rounds="$rounds" '{ v[NR] = $1 } END {
    m = NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2
    printf "zorbelin fiche, 60 exercises, %d rounds: median %.1f ms [%.1f - %.1f]\n",
           rounds, m / 1000, v[1] / 1000, v[NR] / 1000 }'
