#!/usr/bin/env bash
# Builds the browser edition, then measures what it downloads and how soon the
# first exercise shows, in headless Chromium (web/bench/load.mjs).
#   web/bench/load.sh [rounds] [SITE_FOLDER…]   20 rounds when not given; other
#                                               builds of the page load beside it
set -euo pipefail
cd "$(dirname "$0")/../.."
web/build.sh >/dev/null
exec node web/bench/load.mjs "${1:-20}" "${@:2}"
