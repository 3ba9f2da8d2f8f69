#!/usr/bin/env bash
# Builds the browser edition into build/web/site: the logic compiled by
# Emscripten into one ES module (build/web/module), then the page made one
# file, index.html, which holds everything it needs.
#   web/build.sh    (./run web and ./test call it)
set -euo pipefail
cd "$(dirname "$0")/.."
source tools/packages.sh
ensure_web_packages

# Debian's Emscripten runs its JavaScript optimizer under node, which finds
# Debian's acorn (node-acorn) there only; a node from elsewhere does not look
# in /usr/share/nodejs by itself.
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}

# The page's bundler, and the browser tests' driver and audit (web/package.json).
if [ ! -f web/node_modules/.package-lock.json ] ||
    [ web/package-lock.json -nt web/node_modules/.package-lock.json ]; then
    (cd web && npm ci --no-audit --no-fund --loglevel=error)
fi

if [ ! -f build/web/module/build.ninja ]; then
    emcmake cmake -S web -B build/web/module -G Ninja -DCMAKE_BUILD_TYPE=MinSizeRel \
        -DZORBELIN_WERROR=ON >/dev/null
fi
cmake --build build/web/module
node web/build-page.mjs build/web/module/zorbelin_logic.mjs build/web/site
