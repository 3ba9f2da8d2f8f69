#!/usr/bin/env bash
# Makes the pictures of the windows shown in the README and the metainfo: the
# program's windows created offscreen, each played to an exercise in progress
# with known draws, then grabbed. Running it again gives the same pictures.
#   tools/captures.sh                 into docs/captures
#   tools/captures.sh --scale 2 DIR   at twice the size, into DIR, to look at
set -euo pipefail
cd "$(dirname "$0")/.."
source tools/packages.sh
ensure_packages "${ZORBELIN_PACKAGES[@]}"

folder=docs/captures
if [ "${1:-}" = "--scale" ]; then
    export QT_SCALE_FACTOR="$2"
    folder="${3:?usage: tools/captures.sh --scale FACTOR FOLDER}"
fi

cmake --preset debug >/dev/null
cmake --build --preset debug --target zorbelin_captures
if [ -z "${XDG_RUNTIME_DIR:-}" ]; then
    export XDG_RUNTIME_DIR
    XDG_RUNTIME_DIR=$(mktemp -d)
fi
QT_QPA_PLATFORM=offscreen build/debug/tests/zorbelin_captures "$folder"
