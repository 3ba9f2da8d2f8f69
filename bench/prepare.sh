# shellcheck shell=bash
# Installs what the benchmarks need, builds the bench preset and describes the
# machine the numbers come from. Sourced by the scripts of bench/.

source tools/packages.sh

BENCH_PACKAGES=(libbenchmark-dev libx11-dev xvfb xauth)

# prepare_bench [target...]: every benchmark, or only the targets named.
prepare_bench() {
    ensure_packages "${ZORBELIN_PACKAGES[@]}" "${BENCH_PACKAGES[@]}"
    cmake --preset bench >/dev/null
    local targets=()
    [ $# -eq 0 ] || targets=(--target "$@")
    cmake --build --preset bench "${targets[@]}" >&2
}

# One line each: what a reader needs to compare these numbers with their own.
describe_machine() {
    local model
    model=$(grep -m1 '^model name' /proc/cpuinfo | cut -d: -f2- | sed 's/^ *//')
    local system
    system=$(. /etc/os-release && echo "$PRETTY_NAME")
    echo "machine: $(nproc) cores, ${model:-unknown CPU}, ${system:-unknown system}, $(uname -r)"
    echo "Qt:      $(dpkg-query -W -f='${Version}' libqt6widgets6 2>/dev/null || echo unknown)"
    echo "date:    $(date +%F)"
}
