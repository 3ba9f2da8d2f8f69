#!/usr/bin/env bash
# Makes the pictures of the browser edition shown in the README: the page on
# a phone and on a computer's screen, each with an exercise in progress from a
# known seed, in headless Chromium (web/captures.mjs). Running it again gives
# the same pictures.
#   tools/web-captures.sh [FOLDER]     docs/captures when not given
set -euo pipefail
cd "$(dirname "$0")/.."
web/build.sh >/dev/null
node web/captures.mjs "${1:-docs/captures}"
